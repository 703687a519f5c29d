// Screenshots and site photos: encoding a 1080p screen as PNG and JPEG, and decoding a 12
// megapixel camera photo brought down to 2048 pixels. The PNG figures are set beside libpng at its
// default settings and beside the plain encoder used before (file sizes as counters).
#include <benchmark/benchmark.h>

#include <png.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/resources/ImageCodec.h"

namespace {

using Engine::ImageCodec;
using Engine::Picture;

// Something like a rendered scene: a sky gradient, a textured ground, a few flat-shaded bars with
// soft edges; a camera photo also has a little sensor noise, a rendered screen none.
Picture Scene(int width, int height, bool withNoise) {
    Picture image(width, height);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>((seed >> 24) & 7) - 3;
            std::uint8_t* p = image.Pixel(x, y);
            int r, g, b;
            if (y < height * 11 / 20) {
                r = 120 + y * 60 / height;
                g = 160 + y * 50 / height;
                b = 230 - y * 20 / height;
            } else {
                const int grain = ((x * 7 + y * 13) % 23) - 11;
                r = 110 + grain;
                g = 100 + grain;
                b = 80 + grain;
            }
            const int bar = x % 96;
            if (y > height / 3 && y < height * 4 / 5 && x > width / 5 && x < width * 4 / 5 && bar < 14) {
                const int shade = 40 + bar * 4;
                r = shade;
                g = shade + 10;
                b = shade + 20;
            }
            const int n = withNoise ? noise : 0;
            p[0] = static_cast<std::uint8_t>(std::clamp(r + n, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(g + n, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(b + n, 0, 255));
            p[3] = 255;
        }
    }
    return image;
}

const Picture& Screen() {
    static const Picture screen = Scene(1920, 1080, false);
    return screen;
}

void PngEncode(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto png = ImageCodec::EncodePng(Screen());
        bytes = png.bytes.size();
        benchmark::DoNotOptimize(png.bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PngEncode)->Unit(benchmark::kMillisecond);

void PngEncodeLibpngDefaults(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 1920;
        image.height = 1080;
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        png_image_write_to_memory(&image, nullptr, &size, 0, Screen().pixels.data(), 0, nullptr);
        std::vector<std::uint8_t> out(size);
        png_image_write_to_memory(&image, out.data(), &size, 0, Screen().pixels.data(), 0, nullptr);
        bytes = size;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PngEncodeLibpngDefaults)->Unit(benchmark::kMillisecond);

void PngEncodePlainEncoder(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> out;
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                auto* target = static_cast<std::vector<std::uint8_t>*>(context);
                target->insert(target->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
            },
            &out, 1920, 1080, 4, Screen().pixels.data(), 1920 * 4);
        bytes = out.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PngEncodePlainEncoder)->Unit(benchmark::kMillisecond);

void JpegEncode(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto jpeg = ImageCodec::EncodeJpeg(Screen());
        bytes = jpeg.bytes.size();
        benchmark::DoNotOptimize(jpeg.bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(JpegEncode)->Unit(benchmark::kMillisecond);

void PhotoDecodeTo2048(benchmark::State& state) {
    static const std::vector<std::uint8_t> photo = ImageCodec::EncodeJpeg(Scene(4000, 3000, true), 90).bytes;
    for (auto _ : state) {
        const auto decoded = ImageCodec::DecodeFitting(photo, 2048);
        if (decoded.image.width != 2048) state.SkipWithError("wrong size");
        benchmark::DoNotOptimize(decoded.image.pixels.data());
    }
}
BENCHMARK(PhotoDecodeTo2048)->Unit(benchmark::kMillisecond);

}  // namespace
