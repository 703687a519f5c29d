#pragma once
// Paints every described image and adds its PNG or JPEG file to the content. Material textures
// are painted first, so that interface images (swatches) can be made from them.
#include <cstddef>
#include <string>
#include <vector>

#include "content/ContentFiles.h"
#include "content/ImageDescription.h"

namespace Quorvel::Content {

class ImageLibrary {
public:
    static constexpr int jpegQuality = 88;

    struct Outcome {
        std::string error;
        std::size_t textures = 0;   // below Resources/ except LM/ and UI/
        std::size_t lightMaps = 0;  // Resources/LM/
        std::size_t sprites = 0;    // Resources/UI/
        bool Succeeded() const { return error.empty(); }
    };

    static Outcome PaintAll(const std::vector<ImageDescription>& descriptions, ContentFiles& files);
};

}  // namespace Quorvel::Content
