#pragma once
// Painters of the material textures: plain and fine-textured colours, wood, renders, stone
// cladding, brushed metal, sheet profiles, perforations and cut-outs, glass, slats, louvres,
// decorative panel motifs, normal maps (hammered sheets; grooved, ribbed and fluted profiles)
// and light maps. Every pattern tiles: what leaves one edge comes back at the opposite edge.
#include <string>

#include "content/ImageDescription.h"
#include "platform/resources/Picture.h"

namespace Quorvel::Content::MaterialPainters {

using Painter = Engine::Picture (*)(const ImageDescription& desc);

// The painter of a kind, or null.
Painter Find(const std::string& kind);

}  // namespace Quorvel::Content::MaterialPainters
