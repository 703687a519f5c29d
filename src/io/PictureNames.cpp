#include "io/PictureNames.h"

std::string PictureNames::DownloadedPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash));
}
