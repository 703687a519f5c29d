#include "content/SitePhotoPainters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Canvas.h"
#include "content/Noise.h"

namespace Quorvel::Content::SitePhotoPainters {

namespace {

using Engine::Color;

Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }
Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}
Color Scale(const Color& c, float f) { return Color(std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a); }

// Noise over the picture in pixels (feature size `cell` pixels), from -0.5 to 0.5.
float Blotch(float x, float y, float cell, std::uint32_t seed, int octaves = 3) {
    return Noise::Fractal(x / cell, y / cell, 4096, 4096, octaves, seed) - 0.5f;
}

void Sky(Canvas& canvas, int horizon, std::uint32_t seed) {
    const Color top = Rgb(92, 146, 214);
    const Color low = Rgb(206, 224, 238);
    for (int y = 0; y < horizon; ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float t = static_cast<float>(y) / horizon;
            Color c = Mix(top, low, std::pow(t, 0.8f));
            // Soft clouds, thinner near the horizon.
            const float cloud = std::clamp((Blotch(x * 0.6f, y * 1.6f, 260.0f, seed, 4) + 0.5f - 0.55f) * 3.0f, 0.0f, 1.0f) * (1.0f - t * 0.6f);
            c = Mix(c, Rgb(246, 247, 250), cloud * 0.8f);
            canvas.At(x, y) = c;
        }
    }
}

// Ground below the horizon: `surface(x, y)` picks the colour; depth darkens and blurs detail far off.
template <typename Surface>
void Ground(Canvas& canvas, int horizon, Surface surface) {
    for (int y = horizon; y < canvas.Height(); ++y) {
        const float near = static_cast<float>(y - horizon) / (canvas.Height() - horizon);
        for (int x = 0; x < canvas.Width(); ++x) canvas.At(x, y) = Scale(surface(x, y, near), 0.82f + 0.22f * near);
    }
}

Color Lawn(int x, int y, float near, std::uint32_t seed) {
    // Blades grow larger towards the camera.
    const float size = 2.0f + 10.0f * near;
    const float blades = Noise::Value(x / size, y / (size * 0.4f), 4096, 4096, seed) - 0.5f;
    const float patches = Blotch(static_cast<float>(x), static_cast<float>(y), 180.0f, seed + 7u);
    return Scale(Mix(Rgb(74, 112, 46), Rgb(112, 146, 62), 0.5f + patches), 1.0f + 0.25f * blades);
}

Color Gravel(int x, int y, float near, std::uint32_t seed) {
    const float size = 1.5f + 6.0f * near;
    const float stones = Noise::Value(x / size, y / (size * 0.6f), 4096, 4096, seed + 11u) - 0.5f;
    const float stain = Blotch(static_cast<float>(x), static_cast<float>(y), 240.0f, seed + 13u);
    return Scale(Mix(Rgb(176, 168, 152), Rgb(198, 190, 172), 0.5f + stain), 1.0f + 0.3f * stones);
}

Color Pavers(int x, int y, float near, int horizon, int centre, std::uint32_t seed) {
    // Rows of pavers in perspective: rows get taller towards the camera; joints darker.
    const float depth = 1.0f / std::max(0.02f, near);
    const float row = depth * 6.0f;
    const float across = (x - centre) * near * 0.05f;
    const bool joint = std::fabs(row - std::round(row)) < 0.05f * (1.0f + near) ||
                       std::fabs(across + 0.5f * std::floor(row) - std::round(across + 0.5f * std::floor(row))) < 0.03f;
    const float tone = Noise::Hash01(static_cast<std::uint32_t>(std::floor(across + 0.5f * std::floor(row)) + 1000),
                                     static_cast<std::uint32_t>(std::floor(row)), seed) - 0.5f;
    (void)horizon;
    const Color stone = Scale(Rgb(150, 140, 130), 1.0f + 0.12f * tone);
    return joint ? Scale(stone, 0.72f) : stone;
}

void Hedge(Canvas& canvas, float x0, float x1, float top, float bottom, std::uint32_t seed) {
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y) {
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
            const float leaves = Noise::Value(x / 5.0f, y / 5.0f, 4096, 4096, seed) - 0.5f;
            const float edge = Blotch(static_cast<float>(x), 0.0f, 30.0f, seed + 3u) * 24.0f;
            if (y < top + 12.0f + edge) continue;
            canvas.At(x, y) = Scale(Rgb(46, 80, 38), 1.0f + 0.5f * leaves - 0.25f * (y - top) / (bottom - top));
        }
    }
}

void Tree(Canvas& canvas, float cx, float baseY, float radius, std::uint32_t seed) {
    canvas.FillRect(cx - radius * 0.07f, baseY - radius * 0.9f, cx + radius * 0.07f, baseY, Rgb(82, 62, 44));
    Noise::Sequence sequence(seed);
    for (int i = 0; i < 14; ++i) {
        const float dx = (sequence.Next() - 0.5f) * radius * 1.2f;
        const float dy = (sequence.Next() - 0.5f) * radius * 0.9f;
        const float r = radius * (0.35f + 0.25f * sequence.Next());
        canvas.FillCircle(cx + dx, baseY - radius * 1.4f + dy, r, Scale(Rgb(58, 96, 44), 0.8f + 0.4f * sequence.Next()));
    }
}

// A window with its frame, glass reflecting the sky, and two shutters.
void Window(Canvas& canvas, float x0, float y0, float x1, float y1, const Color& shutter) {
    const float w = x1 - x0;
    canvas.FillRect(x0 - w * 0.55f, y0, x0 - w * 0.05f, y1, shutter);
    canvas.FillRect(x1 + w * 0.05f, y0, x1 + w * 0.55f, y1, shutter);
    for (float s = y0 + (y1 - y0) * 0.08f; s < y1; s += (y1 - y0) * 0.08f) {
        canvas.StrokeLine({x0 - w * 0.55f, s}, {x0 - w * 0.05f, s}, 1.5f, Scale(shutter, 0.8f));
        canvas.StrokeLine({x1 + w * 0.05f, s}, {x1 + w * 0.55f, s}, 1.5f, Scale(shutter, 0.8f));
    }
    canvas.FillRect(x0, y0, x1, y1, Rgb(240, 240, 236));
    canvas.FillRect(x0 + w * 0.08f, y0 + w * 0.08f, x1 - w * 0.08f, y1 - w * 0.08f, Rgb(70, 88, 104));
    canvas.FillRect(x0 + w * 0.08f, y0 + w * 0.08f, x1 - w * 0.08f, y0 + (y1 - y0) * 0.4f, Rgb(120, 146, 170));
    canvas.StrokeLine({(x0 + x1) * 0.5f, y0}, {(x0 + x1) * 0.5f, y1}, w * 0.06f, Rgb(240, 240, 236));
    canvas.FillRect(x0 - w * 0.1f, y1, x1 + w * 0.1f, y1 + w * 0.08f, Rgb(214, 208, 196));
}

// A house front: rendered walls, a tiled roof, windows, a door and a garage door.
void House(Canvas& canvas, float x0, float x1, float wallTop, float ground, std::uint32_t seed) {
    const float width = x1 - x0;
    const float roofTop = wallTop - width * 0.22f;
    canvas.FillPolygon({{x0 - width * 0.04f, wallTop}, {x0 + width * 0.16f, roofTop}, {x1 - width * 0.16f, roofTop}, {x1 + width * 0.04f, wallTop}},
                       Rgb(132, 74, 56));
    // Rows of tiles, within the roof's slopes.
    for (float y = roofTop + 8.0f; y < wallTop; y += 9.0f) {
        const float t = (wallTop - y) / (wallTop - roofTop);
        canvas.StrokeLine({x0 - width * 0.04f + t * width * 0.2f, y}, {x1 + width * 0.04f - t * width * 0.2f, y}, 1.2f, Rgb(104, 58, 44));
    }
    for (int y = static_cast<int>(wallTop); y < static_cast<int>(ground); ++y) {
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
            const float grain = Noise::Value(x / 2.0f, y / 2.0f, 4096, 4096, seed) - 0.5f;
            const float stain = Blotch(static_cast<float>(x), static_cast<float>(y), 120.0f, seed + 5u);
            canvas.At(x, y) = Scale(Rgb(232, 222, 200), 1.0f + 0.05f * grain + 0.06f * stain - 0.08f * (y - wallTop) / (ground - wallTop));
        }
    }
    // The roof's shadow under the eaves.
    canvas.FillRect(x0, wallTop, x1, wallTop + width * 0.012f, Color(0, 0, 0, 0.25f));
    const Color shutter = Rgb(76, 104, 124);
    const float storey = (ground - wallTop) * 0.5f;
    const float win = width * 0.07f;
    for (const float u : {0.14f, 0.38f, 0.62f, 0.86f}) {
        const float cx = x0 + width * u;
        Window(canvas, cx - win * 0.5f, wallTop + storey * 0.25f, cx + win * 0.5f, wallTop + storey * 0.8f, shutter);
    }
    Window(canvas, x0 + width * 0.14f - win * 0.5f, wallTop + storey * 1.2f, x0 + width * 0.14f + win * 0.5f, wallTop + storey * 1.75f, shutter);
    // Door and garage door at ground level.
    const float doorX = x0 + width * 0.38f;
    canvas.FillRect(doorX - win * 0.45f, wallTop + storey * 1.15f, doorX + win * 0.45f, ground, Rgb(86, 60, 44));
    canvas.FillCircle(doorX + win * 0.3f, wallTop + storey * 1.6f, 3.0f, Rgb(200, 180, 120));
    const float garage0 = x0 + width * 0.56f, garage1 = x0 + width * 0.92f;
    canvas.FillRect(garage0, wallTop + storey * 1.05f, garage1, ground, Rgb(214, 214, 210));
    for (float y = wallTop + storey * 1.05f; y < ground; y += storey * 0.12f)
        canvas.StrokeLine({garage0, y}, {garage1, y}, 2.0f, Rgb(176, 176, 172));
    // The plinth.
    canvas.FillRect(x0, ground - storey * 0.08f, x1, ground, Rgb(190, 182, 166));
}

Engine::Picture HouseFront(const ImageDescription& desc) {
    Canvas canvas(desc.width, desc.height, Rgb(0, 0, 0));
    const float w = static_cast<float>(desc.width), h = static_cast<float>(desc.height);
    const int horizon = static_cast<int>(h * 0.46f);
    Sky(canvas, horizon, desc.seed);
    const float houseGround = h * 0.535f;
    // The ground: gravel forecourt in the middle, lawn at the sides.
    Ground(canvas, horizon, [&](int x, int y, float near) {
        const float centre = w * 0.5f;
        const float half = w * (0.22f + 0.5f * near);
        return y >= houseGround - 2 && std::fabs(x - centre) < half ? Gravel(x, y, near, desc.seed) : Lawn(x, y, near, desc.seed);
    });
    // Trees behind the house, then the house standing a little below the horizon line.
    for (int i = 0; i < 7; ++i) Tree(canvas, w * (0.04f + 0.15f * i), h * 0.50f, h * 0.11f, desc.seed + 40u + i);
    House(canvas, w * 0.16f, w * 0.84f, h * 0.25f, houseGround, desc.seed + 9u);
    Hedge(canvas, 0.0f, w * 0.16f, h * 0.46f, houseGround + 4.0f, desc.seed + 20u);
    Hedge(canvas, w * 0.84f, w, h * 0.47f, houseGround + 4.0f, desc.seed + 21u);
    return canvas.ToImage();
}

Engine::Picture Driveway(const ImageDescription& desc) {
    Canvas canvas(desc.width, desc.height, Rgb(0, 0, 0));
    const float w = static_cast<float>(desc.width), h = static_cast<float>(desc.height);
    const int horizon = static_cast<int>(h * 0.44f);
    Sky(canvas, horizon, desc.seed);
    const float centre = w * 0.55f;
    Ground(canvas, horizon, [&](int x, int y, float near) {
        const float half = w * (0.03f + 0.34f * near);
        if (std::fabs(x - centre) < half) return Pavers(x, y, near, horizon, static_cast<int>(centre), desc.seed);
        // A border of kerb stones along the drive.
        if (std::fabs(x - centre) < half * 1.04f) return Scale(Rgb(200, 196, 186), 0.95f);
        return Lawn(x, y, near, desc.seed + 3u);
    });
    for (int i = 0; i < 9; ++i) Tree(canvas, w * (0.02f + 0.12f * i), h * 0.47f, h * 0.09f, desc.seed + 60u + i);
    House(canvas, w * 0.42f, w * 0.70f, h * 0.33f, h * 0.455f, desc.seed + 15u);
    Hedge(canvas, 0.0f, w * 0.36f, h * 0.40f, h * 0.47f, desc.seed + 30u);
    Hedge(canvas, w * 0.76f, w, h * 0.41f, h * 0.47f, desc.seed + 31u);
    return canvas.ToImage();
}

Engine::Picture SitePhoto(const ImageDescription& desc) {
    const std::string scene = desc.params.Choice("scene", {"house", "driveway"});
    return scene == "driveway" ? Driveway(desc) : HouseFront(desc);
}

}  // namespace

Painter Find(const std::string& kind) { return kind == "sitephoto" ? SitePhoto : nullptr; }

}  // namespace Quorvel::Content::SitePhotoPainters
