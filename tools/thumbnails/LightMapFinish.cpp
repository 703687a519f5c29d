/*
 * Averages the bake's samples into map texels, fills the texels that got none from their
 * neighbours, then turns the result into opaque grey pixels. The `reached` flags link the first
 * two passes: averaging sets them, and the fill starts from them and marks what it adds. Strength
 * is applied last, so the fill spreads unscaled occlusion.
 */
#include "thumbnails/LightMapFinish.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>

namespace Quorvel::Thumbnails::LightMapFinish {

Engine::Picture Finish(const Engine::OcclusionMap& baked, int factor, float strength) {
    if (factor < 1 || baked.IsEmpty() || baked.width % factor != 0 || baked.height % factor != 0) return {};
    const int width = baked.width / factor, height = baked.height / factor;
    const std::size_t texels = static_cast<std::size_t>(width) * height;
    // Starts white: if no sample is covered anywhere, the queue below stays empty and the picture
    // comes out white.
    std::vector<float> value(texels, 1.0f);
    std::vector<char> reached(texels, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            int count = 0;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const std::size_t at = static_cast<std::size_t>(y * factor + sy) * baked.width + (x * factor + sx);
                    if (baked.frontCovered[at]) sum += baked.front[at], ++count;
                    if (baked.backCovered[at]) sum += baked.back[at], ++count;
                }
            }
            const std::size_t texel = static_cast<std::size_t>(y) * width + x;
            // Both viewers' samples weigh the same, so a texel has at most 2 * factor * factor of
            // them. Covered samples of 0.2, 0.4 and 0.6 give 0.4; uncovered ones don't count as
            // light or dark.
            if (count > 0) value[texel] = static_cast<float>(sum / count), reached[texel] = 1;
        }
    }
    // The nearest reached texel (in steps across and up) spreads its value, in a fixed order.
    std::deque<std::size_t> frontier;
    for (std::size_t t = 0; t < texels; ++t)
        if (reached[t]) frontier.push_back(t);
    while (!frontier.empty()) {
        const std::size_t t = frontier.front();
        frontier.pop_front();
        const int x = static_cast<int>(t % width), y = static_cast<int>(t / width);
        const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : neighbours) {
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const std::size_t n = static_cast<std::size_t>(ny) * width + nx;
            if (reached[n]) continue;
            // Marked when queued, not when taken out, so no texel is queued twice. On a tie the
            // earlier in the queue wins: in a row of three with both ends reached, the middle
            // takes the left value.
            reached[n] = 1;
            value[n] = value[t];
            frontier.push_back(n);
        }
    }
    const float keep = std::clamp(strength, 0.0f, 1.0f);
    Engine::Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For example, a value of 0.6 at strength 0.5 gives 1 - 0.5 * 0.4 = 0.8, stored as
            // 204.
            const float light = 1.0f - keep * (1.0f - std::clamp(value[static_cast<std::size_t>(y) * width + x], 0.0f, 1.0f));
            const auto grey = static_cast<std::uint8_t>(std::lround(light * 255.0f));
            // The bake's row 0 is the bottom of the map, while the picture's rows run from the
            // top.
            std::uint8_t* pixel = picture.Pixel(x, height - 1 - y);
            pixel[0] = pixel[1] = pixel[2] = grey;
            pixel[3] = 255;
        }
    }
    return picture;
}

}  // namespace Quorvel::Thumbnails::LightMapFinish
