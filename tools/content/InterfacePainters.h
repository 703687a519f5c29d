#pragma once
// Painters of the interface images: colour swatches cut from a generated texture, menu icons,
// product thumbnails (with their "selected" look), form pictograms and gallery pictures.
#include <functional>
#include <string>

#include "content/ImageDescription.h"
#include "platform/resources/Picture.h"

namespace Quorvel::Content::InterfacePainters {

// Finds an image painted before by its resource path (null when there is none).
using ImageLookup = std::function<const Engine::Picture*(const std::string& path)>;
using Painter = Engine::Picture (*)(const ImageDescription& desc, const ImageLookup& lookup, std::string& error);

// The painter of a kind, or null.
Painter Find(const std::string& kind);

}  // namespace Quorvel::Content::InterfacePainters
