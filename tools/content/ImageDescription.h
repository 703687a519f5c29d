#pragma once
// One image to paint: its resource path (below Resources/, without extension), the painter that
// makes it, its size, file format, random seed and the painter's settings.
#include <cstdint>
#include <string>

#include "content/PaintSettings.h"

namespace Quorvel::Content {

enum class ImageFileFormat { Png = 0, Jpeg = 1 };

struct ImageDescription {
    std::string path;
    std::string kind;
    int width = 256;
    int height = 256;
    ImageFileFormat format = ImageFileFormat::Png;
    std::uint32_t seed = 0;
    PaintSettings params;
    // Where the description comes from, for error texts: "<file>: <path>".
    std::string origin;

    // "Resources/" + path + ".png" or ".jpg".
    std::string OutputPath() const;
};

}  // namespace Quorvel::Content
