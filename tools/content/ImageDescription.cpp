#include "content/ImageDescription.h"

namespace Quorvel::Content {

std::string ImageDescription::OutputPath() const {
    return "Resources/" + path + (format == ImageFileFormat::Jpeg ? ".jpg" : ".png");
}

}  // namespace Quorvel::Content
