#include "platform/resources/Picture.h"

#include <algorithm>

namespace Engine {

void Picture::FlipVertically() {
    if (!IsValid()) return;
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
}

}  // namespace Engine
