#pragma once
// Reads the image descriptions of assets/textures/*.json.
//
// A file holds an object with an optional "description" text and one or both of:
//   "images":  [ { "path": "textures/toles/lignes", "kind": "slots", "size": [256, 256],
//                  "seed": 7, "format": "png", "note": "...", "variants": { "_ON": {...} },
//                  <painter settings> }, ... ]
//   "coloris": [ { "ref": "RAL7016", "name": "Gris anthracite", "kind": "solid",
//                  "color": [56, 62, 66], "swatch": true, <painter settings> }, ... ]
// "size" is one number (square) or [width, height]; "seed" defaults to a hash of the path;
// "format" is "png" (default) or "jpg". Each entry of "variants" adds an image whose path is
// the entry's path followed by the variant's name, with the variant's settings over the entry's.
// A colour entry makes "coloris/<ref>" (64 pixels and kind "solid" unless told) and, unless
// "swatch" is false, the interface swatch "UI/swatch_<ref>" painted from it.
#include <filesystem>
#include <string>
#include <vector>

#include "content/ImageDescription.h"

namespace Quorvel::Content {

class ImageDescriptionReader {
public:
    struct Outcome {
        std::vector<ImageDescription> descriptions;
        std::string error;
        bool Succeeded() const { return error.empty(); }
    };

    static Outcome ReadFile(const std::filesystem::path& file);
    static Outcome ReadText(const std::string& text, const std::string& fileName);
};

}  // namespace Quorvel::Content
