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

// Renders a product template (its path below "3D/") at a size on a transparent background, rows
// top first; empty, with `error`, when it cannot. Product thumbnails that name a "template" are
// rendered with it; without one installed (or when it fails) they are sketches.
using TemplateRenderer = std::function<Engine::Picture(const std::string& templatePath, int width, int height, std::string& error)>;
void SetTemplateRenderer(TemplateRenderer renderer);

// Renders a gate template with a form applied (a "formes" code) at a size on a transparent
// background; empty, with `error`, when it cannot. Form pictograms that name a "template" are
// rendered with it; without one installed (or when it fails) they are drawn.
using FormRenderer =
    std::function<Engine::Picture(const std::string& templatePath, const std::string& form, int width, int height, std::string& error)>;
void SetFormRenderer(FormRenderer renderer);

}  // namespace Quorvel::Content::InterfacePainters
