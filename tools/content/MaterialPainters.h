#pragma once
// Painters of the material textures: plain and fine-textured colours, wood, renders, stone
// cladding, brushed metal, sheet profiles, perforations and cut-outs, glass, slats, louvres,
// decorative panel motifs, normal maps (hammered sheets; grooved, ribbed and fluted profiles)
// and light maps. Every pattern tiles: what leaves one edge comes back at the opposite edge.
#include <functional>
#include <string>

#include "content/ImageDescription.h"
#include "platform/resources/Picture.h"

namespace Quorvel::Content::MaterialPainters {

using Painter = Engine::Picture (*)(const ImageDescription& desc);

// The painter of a kind, or null.
Painter Find(const std::string& kind);

// Bakes the light map of the catalogue product `keyword` at a size, rows top first; empty, with
// `error`, when it cannot. `strength` is the share of the baked darkening kept, `groundReach` the
// metres within which the ground darkens. With one installed, light maps ("LM/<keyword>_LM") are
// baked; without (or when it fails) they are painted from their settings.
struct LightMapRequest {
    std::string keyword;
    int width = 0;
    int height = 0;
    float strength = 1.0f;
    float groundReach = 0.6f;
};
using LightMapBaker = std::function<Engine::Picture(const LightMapRequest& request, std::string& error)>;
void SetLightMapBaker(LightMapBaker baker);

}  // namespace Quorvel::Content::MaterialPainters
