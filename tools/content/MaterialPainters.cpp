#include "content/MaterialPainters.h"
#include "content/SitePhotoPainters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/Canvas.h"
#include "content/Noise.h"
#include "content/PaintTools.h"
#include "platform/core/Log.h"

namespace Quorvel::Content::MaterialPainters {

namespace {

using namespace PaintTools;
using Engine::Color;

// Lattice cells across the height for `cellsAcross` cells across the width, at least one.
int CellsDown(const ImageDescription& desc, int cellsAcross) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(cellsAcross) * desc.height / desc.width)));
}

// Fills every pixel with shade(u, v, x, y), u and v in [0, 1).
template <class Shader>
Canvas ShadeAll(const ImageDescription& desc, Shader shade) {
    Canvas canvas(desc.width, desc.height);
    for (int y = 0; y < desc.height; ++y) {
        for (int x = 0; x < desc.width; ++x) {
            const float u = (x + 0.5f) / desc.width;
            const float v = (y + 0.5f) / desc.height;
            canvas.At(x, y) = shade(u, v, x, y);
        }
    }
    return canvas;
}

// Alpha of the canvas multiplied by one minus the mask's alpha: the mask's shapes become holes.
void CutOut(Canvas& canvas, const Canvas& mask) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) canvas.At(x, y).a *= 1.0f - mask.At(x, y).a;
    }
}

// Draws a shape at its place and at the eight places one tile away, so shapes crossing an edge
// come back at the opposite edge.
template <class Draw>
void DrawWrapped(const ImageDescription& desc, Draw draw) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) draw(static_cast<float>(dx * desc.width), static_cast<float>(dy * desc.height));
    }
}

Engine::Picture Solid(const ImageDescription& desc) {
    const Color colour = desc.params.Colour("color", Color::White());
    return Canvas(desc.width, desc.height, colour).ToImage();
}

// Fine-textured powder coat: a grainy relief with a few brighter specks.
Engine::Picture Grain(const ImageDescription& desc) {
    const Color base = desc.params.Colour("color", Grey(0.5f));
    const float amount = static_cast<float>(desc.params.Number("amount", 0.12));
    const int cellsX = desc.params.Integer("cells", 48);
    const int cellsY = CellsDown(desc, cellsX);
    const float specks = static_cast<float>(desc.params.Number("specks", 0.05));
    return ShadeAll(desc, [&](float u, float v, int x, int y) {
               const float relief = Noise::Fractal(u * cellsX, v * cellsY, cellsX, cellsY, 3, desc.seed) - 0.5f;
               float k = 1.0f + amount * 2.0f * relief;
               if (Noise::Hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), desc.seed ^ 0xABCDu) < specks) {
                   k += amount * 1.5f;
               }
               // Dark colours show their grain as lighter relief, not as darker-than-black.
               const float lift = amount * 0.12f * (relief + 0.5f);
               Color c = Shade(base, k);
               c.r = Clamp01(c.r + lift);
               c.g = Clamp01(c.g + lift);
               c.b = Clamp01(c.b + lift);
               return c;
           })
        .ToImage();
}

// Wood grain running along the width: growth bands across the height, waved by noise, with fine
// streaks along the fibres.
Engine::Picture Wood(const ImageDescription& desc) {
    const Color light = desc.params.Colour("light", Rgb(196, 140, 72));
    const Color dark = desc.params.Colour("dark", Rgb(140, 88, 40));
    const int rings = desc.params.Integer("rings", 9);
    const float waviness = static_cast<float>(desc.params.Number("waviness", 0.6));
    const float streaks = static_cast<float>(desc.params.Number("streaks", 0.35));
    const int streakRows = std::max(4, desc.height / 3);
    return ShadeAll(desc, [&](float u, float v, int, int) {
               const float wave = Noise::Fractal(u * 3.0f, v * 4.0f, 3, 4, 3, desc.seed) - 0.5f;
               const float t = v * rings + waviness * wave * 2.0f;
               const float band = std::pow(0.5f + 0.5f * std::sin(2.0f * pi * t), 3.0f);
               const float fibre = Noise::Fractal(u * 2.0f, v * streakRows, 2, streakRows, 2, desc.seed + 7u) - 0.5f;
               const float amount = Clamp01(0.65f * band + streaks * fibre * 2.0f + 0.15f);
               return Mix(light, dark, amount);
           })
        .ToImage();
}

// Render (enduit): soft blotches and a fine sand grain.
Engine::Picture Render(const ImageDescription& desc) {
    const Color base = desc.params.Colour("color", Rgb(236, 230, 216));
    const float amount = static_cast<float>(desc.params.Number("amount", 0.08));
    const int cellsX = desc.params.Integer("cells", 6);
    const int cellsY = CellsDown(desc, cellsX);
    const int grainX = cellsX * 16;
    const int grainY = cellsY * 16;
    // Broad clouds of a trowelled finish, a few per repeat: they still show when a whole wall
    // is a small picture, where the finer blotches and the sand average out.
    const float mottle = static_cast<float>(desc.params.Number("mottle", 0.0));
    const int mottleX = std::max(1, desc.params.Integer("mottleCells", 2));
    const int mottleY = CellsDown(desc, mottleX);
    return ShadeAll(desc, [&](float u, float v, int, int) {
               const float blotch = Noise::Fractal(u * cellsX, v * cellsY, cellsX, cellsY, 3, desc.seed) - 0.5f;
               const float sand = Noise::Value(u * grainX, v * grainY, grainX, grainY, desc.seed + 3u) - 0.5f;
               const float cloud = mottle > 0.0f ? Noise::Fractal(u * mottleX, v * mottleY, mottleX, mottleY, 2, desc.seed + 7u) - 0.5f : 0.0f;
               return Shade(base, 1.0f + amount * (2.0f * blotch + sand) + mottle * 2.0f * cloud);
           })
        .ToImage();
}

// Stone cladding: rows of stones of random widths, staggered, set in mortar joints.
Engine::Picture Stones(const ImageDescription& desc) {
    const Color stone = desc.params.Colour("color", Rgb(221, 210, 186));
    const Color mortar = desc.params.Colour("mortar", Rgb(180, 174, 162));
    const int rows = std::max(1, desc.params.Integer("rows", 4));
    const float variation = static_cast<float>(desc.params.Number("variation", 0.12));
    const float joint = static_cast<float>(desc.params.Number("joint", 3.0));
    const int minStones = std::max(1, desc.params.Integer("minStones", 2));
    const int maxStones = std::max(minStones, desc.params.Integer("maxStones", 4));
    const float rowHeight = static_cast<float>(desc.height) / rows;

    struct Row {
        std::vector<float> edges;  // left edges in pixels, first at 0
        float shift = 0.0f;
    };
    Noise::Sequence random(desc.seed);
    std::vector<Row> layout(static_cast<std::size_t>(rows));
    for (Row& row : layout) {
        const int count = minStones + static_cast<int>(random.Next() * (maxStones - minStones + 1));
        std::vector<float> widths(static_cast<std::size_t>(count));
        float total = 0.0f;
        for (float& w : widths) total += (w = random.Range(0.6f, 1.4f));
        float at = 0.0f;
        for (float w : widths) {
            row.edges.push_back(at);
            at += w / total * desc.width;
        }
        row.shift = random.Next() * desc.width;
    }
    return ShadeAll(desc, [&](float u, float v, int x, int y) {
               const int rowIndex = std::min(rows - 1, static_cast<int>(y / rowHeight));
               const Row& row = layout[static_cast<std::size_t>(rowIndex)];
               const float px = std::fmod(x + 0.5f + row.shift, static_cast<float>(desc.width));
               std::size_t stoneIndex = 0;
               while (stoneIndex + 1 < row.edges.size() && row.edges[stoneIndex + 1] <= px) ++stoneIndex;
               const float left = row.edges[stoneIndex];
               const float right = stoneIndex + 1 < row.edges.size() ? row.edges[stoneIndex + 1] : static_cast<float>(desc.width);
               const float top = rowIndex * rowHeight;
               const float toEdge = std::min({px - left, right - px, y + 0.5f - top, top + rowHeight - (y + 0.5f)});
               if (toEdge < joint * 0.5f) {
                   return Shade(mortar, 0.95f + 0.1f * Noise::Hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), desc.seed));
               }
               const float tint = 1.0f + variation * (2.0f * Noise::Hash01(static_cast<std::uint32_t>(rowIndex), static_cast<std::uint32_t>(stoneIndex), desc.seed + 11u) - 1.0f);
               const float texture = Noise::Fractal(u * 16.0f, v * 16.0f, 16, 16, 3, desc.seed + 5u) - 0.5f;
               const float bevel = SmoothStep(joint * 0.5f, joint * 0.5f + 4.0f, toEdge);
               return Shade(stone, tint * (0.82f + 0.18f * bevel) * (1.0f + 0.25f * texture));
           })
        .ToImage();
}

// Brushed metal: fine streaks along the width.
Engine::Picture Brushed(const ImageDescription& desc) {
    const Color base = desc.params.Colour("color", Rgb(176, 178, 180));
    const float amount = static_cast<float>(desc.params.Number("amount", 0.08));
    const int streakRows = std::max(8, desc.height / 2);
    return ShadeAll(desc, [&](float u, float v, int, int) {
               const float streak = Noise::Fractal(u * 3.0f, v * streakRows, 3, streakRows, 3, desc.seed) - 0.5f;
               return Shade(base, 1.0f + amount * 2.0f * streak);
           })
        .ToImage();
}

// Normal map of a hammered sheet: round dimples on a jittered grid.
Engine::Picture DimpledNormal(const ImageDescription& desc) {
    const int cells = std::max(1, desc.params.Integer("cells", 8));
    const int cellsY = CellsDown(desc, cells);
    const float radius = static_cast<float>(desc.params.Number("radius", 0.6));
    const float strength = static_cast<float>(desc.params.Number("strength", 2.5));
    const int w = desc.width;
    const int h = desc.height;
    const float cellW = static_cast<float>(w) / cells;
    const float cellH = static_cast<float>(h) / cellsY;
    std::vector<float> height(static_cast<std::size_t>(w) * h, 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int cx = static_cast<int>(x / cellW);
            const int cy = static_cast<int>(y / cellH);
            float depth = 0.0f;
            for (int oy = -1; oy <= 1; ++oy) {
                for (int ox = -1; ox <= 1; ++ox) {
                    const int gx = cx + ox;
                    const int gy = cy + oy;
                    const std::uint32_t hx = static_cast<std::uint32_t>((gx % cells + cells) % cells);
                    const std::uint32_t hy = static_cast<std::uint32_t>((gy % cellsY + cellsY) % cellsY);
                    const float centreX = (gx + 0.25f + 0.5f * Noise::Hash01(hx, hy, desc.seed)) * cellW;
                    const float centreY = (gy + 0.25f + 0.5f * Noise::Hash01(hx, hy, desc.seed + 1u)) * cellH;
                    const float r = radius * std::min(cellW, cellH) * (0.8f + 0.4f * Noise::Hash01(hx, hy, desc.seed + 2u));
                    const float d2 = ((x + 0.5f - centreX) * (x + 0.5f - centreX) + (y + 0.5f - centreY) * (y + 0.5f - centreY)) / (r * r);
                    if (d2 < 1.0f) depth = std::max(depth, (1.0f - d2) * (1.0f - d2));
                }
            }
            height[static_cast<std::size_t>(y) * w + x] = -depth;
        }
    }
    const auto at = [&](int x, int y) { return height[static_cast<std::size_t>((y + h) % h) * w + (x + w) % w]; };
    Canvas canvas(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows run downwards in the picture while the normal's y points up the texture.
            const float nx = -(at(x + 1, y) - at(x - 1, y)) * 0.5f * strength;
            const float ny = (at(x, y + 1) - at(x, y - 1)) * 0.5f * strength;
            const float length = std::sqrt(nx * nx + ny * ny + 1.0f);
            canvas.At(x, y) = {0.5f + 0.5f * nx / length, 0.5f + 0.5f * ny / length, 0.5f + 0.5f / length, 1.0f};
        }
    }
    return canvas.ToImage();
}

// Height of a profile at t in [0, 1) across one pitch, in pitches (0: the flat face of the
// sheet). "groove": a pressed V groove sunk in the middle of the pitch, `width` of it wide and
// half as deep; "rib": a raised trapezoid rib, `width` wide at its foot, a quarter of that high;
// "flute": concave half-round flutes side by side, with sharp arrises between them (`width`
// unused).
float ProfileHeight(const std::string& profile, float width, float t) {
    if (profile == "flute") return -std::sqrt(std::max(0.0f, 0.25f - (t - 0.5f) * (t - 0.5f)));
    const float half = std::max(1e-3f, width * 0.5f);
    const float s = std::fabs(t - 0.5f) / half;  // 0 at the middle, 1 at the foot
    if (s >= 1.0f) return 0.0f;
    if (profile == "rib") return half * 0.5f * (1.0f - SmoothStep(0.55f, 1.0f, s));
    return -half * (1.0f - SmoothStep(0.0f, 1.0f, s));
}

// Normal map of an extruded or pressed profile: grooves, ribs or flutes repeated `count` times
// across the picture. They run along the width (the relief changes down the height) unless
// `vertical`. The picture is the same along the profiles, so the normal only tilts across them.
// Slopes are taken per pitch, so the relief looks the same at any picture size; `strength`
// scales it (1: the profile's own shape).
Engine::Picture ProfileNormal(const ImageDescription& desc) {
    const std::string profile = desc.params.Choice("profile", {"groove", "rib", "flute"});
    const int count = std::max(1, desc.params.Integer("count", 4));
    const float width = static_cast<float>(desc.params.Number("width", 0.3));
    const float strength = static_cast<float>(desc.params.Number("strength", 1.0));
    const bool vertical = desc.params.Flag("vertical", false);
    const int across = vertical ? desc.width : desc.height;
    const float step = static_cast<float>(count) / across;  // one pixel, in pitches
    std::vector<float> height(static_cast<std::size_t>(across));
    for (int i = 0; i < across; ++i) height[static_cast<std::size_t>(i)] = ProfileHeight(profile, width, Fract((i + 0.5f) * step));
    const auto at = [&](int i) { return height[static_cast<std::size_t>((i + across) % across)]; };
    Canvas canvas(desc.width, desc.height);
    for (int y = 0; y < desc.height; ++y) {
        for (int x = 0; x < desc.width; ++x) {
            const int i = vertical ? x : y;
            const float slope = (at(i + 1) - at(i - 1)) / (2.0f * step) * strength;
            // Rows run downwards in the picture while the normal's y points up the texture.
            const float nx = vertical ? -slope : 0.0f;
            const float ny = vertical ? 0.0f : slope;
            const float length = std::sqrt(nx * nx + ny * ny + 1.0f);
            canvas.At(x, y) = {0.5f + 0.5f * nx / length, 0.5f + 0.5f * ny / length, 0.5f + 0.5f / length, 1.0f};
        }
    }
    return canvas.ToImage();
}

// Sheet with pressed grooves across its height ("2 sillons": two grooves per repeat).
Engine::Picture Panels(const ImageDescription& desc) {
    const Color base = desc.params.Colour("color", Grey(0.86f));
    const int grooves = std::max(1, desc.params.Integer("grooves", 2));
    const float grooveWidth = static_cast<float>(desc.params.Number("grooveWidth", 0.05));
    return ShadeAll(desc, [&](float u, float v, int, int) {
               const float local = Fract(v * grooves);
               const float offset = (local - 0.5f) / grooveWidth;  // -0.5..0.5 inside the groove
               float k = 1.0f;
               if (std::fabs(offset) < 0.5f) k = offset < 0.0f ? 0.72f : 1.12f;
               const float sheen = Noise::Fractal(u * 4.0f, v * 4.0f, 4, 4, 2, desc.seed) - 0.5f;
               return Shade(base, k + 0.04f * sheen);
           })
        .ToImage();
}

// Sheet with rows of long slots cut through (alpha 0 in the slots).
Engine::Picture Slots(const ImageDescription& desc) {
    const Color colour = desc.params.Colour("color", Grey(0.85f));
    const int rows = std::max(1, desc.params.Integer("rows", 4));
    const float slotHeight = static_cast<float>(desc.params.Number("slotHeight", 0.35));
    const float slotLength = static_cast<float>(desc.params.Number("slotLength", 0.8));
    const bool stagger = desc.params.Flag("stagger", true);
    Canvas canvas(desc.width, desc.height, colour);
    Canvas mask(desc.width, desc.height);
    const float rowHeight = static_cast<float>(desc.height) / rows;
    const float thickness = rowHeight * slotHeight;
    const float length = desc.width * slotLength;
    for (int row = 0; row < rows; ++row) {
        const float centreY = (row + 0.5f) * rowHeight;
        const float centreX = desc.width * (stagger && row % 2 ? 0.0f : 0.5f);
        DrawWrapped(desc, [&](float dx, float dy) {
            mask.FillRect(centreX - length / 2 + dx, centreY - thickness / 2 + dy, centreX + length / 2 + dx,
                          centreY + thickness / 2 + dy, Color::White(), thickness / 2);
        });
    }
    CutOut(canvas, mask);
    return canvas.ToImage();
}

// Perforated sheet: a grid of round or square holes, straight or staggered.
Engine::Picture Perforated(const ImageDescription& desc) {
    const Color colour = desc.params.Colour("color", Grey(0.85f));
    const int count = std::max(1, desc.params.Integer("count", 8));
    const int rows = CellsDown(desc, count);
    const float radius = static_cast<float>(desc.params.Number("radius", 0.3));
    const bool square = desc.params.Text("shape", "circle") == "square";
    const bool stagger = desc.params.Flag("stagger", false) && rows % 2 == 0;
    Canvas canvas(desc.width, desc.height, colour);
    Canvas mask(desc.width, desc.height);
    const float pitchX = static_cast<float>(desc.width) / count;
    const float pitchY = static_cast<float>(desc.height) / rows;
    const float r = radius * std::min(pitchX, pitchY);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < count; ++column) {
            const float cx = (column + (stagger && row % 2 ? 1.0f : 0.5f)) * pitchX;
            const float cy = (row + 0.5f) * pitchY;
            DrawWrapped(desc, [&](float dx, float dy) {
                if (square) {
                    mask.FillRect(cx - r + dx, cy - r + dy, cx + r + dx, cy + r + dy, Color::White(), r * 0.15f);
                } else {
                    mask.FillCircle(cx + dx, cy + dy, r, Color::White());
                }
            });
        }
    }
    CutOut(canvas, mask);
    return canvas.ToImage();
}

// Frosted glass: a tinted, partly transparent sheet with a soft frost.
Engine::Picture Glass(const ImageDescription& desc) {
    const Color tint = desc.params.Colour("color", Rgb(214, 228, 232));
    const float alpha = static_cast<float>(desc.params.Number("alpha", 0.45));
    const float frost = static_cast<float>(desc.params.Number("frost", 0.15));
    const int cells = desc.params.Integer("cells", 32);
    const int cellsY = CellsDown(desc, cells);
    return ShadeAll(desc, [&](float u, float v, int, int) {
               const float n = Noise::Fractal(u * cells, v * cellsY, cells, cellsY, 2, desc.seed) - 0.5f;
               return WithAlpha(Shade(tint, 1.0f + frost * n), Clamp01(alpha + frost * n));
           })
        .ToImage();
}

// Slats (lames): parallel boards with bevelled edges, separated by gaps that are dark or open.
Engine::Picture Slats(const ImageDescription& desc) {
    const Color colour = desc.params.Colour("color", Grey(0.8f));
    const int count = std::max(1, desc.params.Integer("count", 6));
    const float gap = static_cast<float>(desc.params.Number("gap", 0.12));
    const bool vertical = desc.params.Flag("vertical", false);
    const bool openGaps = desc.params.Flag("openGaps", false);
    const Color gapColour = desc.params.Colour("gapColor", Shade(colour, 0.35f));
    const float grain = static_cast<float>(desc.params.Number("grain", 0.0));
    const int grooves = desc.params.Integer("grooves", 0);
    const float variation = static_cast<float>(desc.params.Number("variation", 0.05));
    const int fibres = std::max(8, (vertical ? desc.width : desc.height) / 2);
    return ShadeAll(desc, [&](float u, float v, int, int) {
               const float across = vertical ? u : v;  // position across the slats
               const float along = vertical ? v : u;
               const float local = Fract(across * count);
               const int slat = static_cast<int>(across * count);
               if (local > 1.0f - gap) return openGaps ? WithAlpha(gapColour, 0.0f) : gapColour;
               const float inSlat = local / (1.0f - gap);
               float k = 1.0f - 0.18f * (1.0f - SmoothStep(0.0f, 0.12f, inSlat)) - 0.25f * SmoothStep(0.85f, 1.0f, inSlat);
               k *= 1.0f + variation * (2.0f * Noise::Hash01(static_cast<std::uint32_t>(slat), 0u, desc.seed) - 1.0f);
               if (grain > 0.0f) {
                   const float fibre = vertical ? Noise::Fractal(across * fibres, along * 2.0f, fibres, 2, 2, desc.seed + 3u)
                                                : Noise::Fractal(along * 2.0f, across * fibres, 2, fibres, 2, desc.seed + 3u);
                   k *= 1.0f + grain * 2.0f * (fibre - 0.5f);
               }
               if (grooves > 0 && std::fabs(Fract(inSlat * grooves) - 0.5f) < 0.08f) k *= 0.82f;
               return Shade(colour, k);
           })
        .ToImage();
}

// Louvres (persienne): slanted blades, light on their upper face, shadowed under the blade above.
Engine::Picture Louvres(const ImageDescription& desc) {
    const Color colour = desc.params.Colour("color", Grey(0.8f));
    const int count = std::max(1, desc.params.Integer("count", 8));
    const float shadow = static_cast<float>(desc.params.Number("shadow", 0.5));
    return ShadeAll(desc, [&](float u, float v, int, int) {
               const float local = Fract(v * count);
               float k = 1.12f - 0.45f * local;
               if (local < 0.12f) k *= 1.0f - shadow * (1.0f - local / 0.12f);
               const float sheen = Noise::Fractal(u * 4.0f, v * count, 4, count, 2, desc.seed) - 0.5f;
               return Shade(colour, k + 0.03f * sheen);
           })
        .ToImage();
}

void WavesMask(const ImageDescription& desc, Canvas& mask) {
    const int rows = std::max(1, desc.params.Integer("rows", 5));
    const float amplitude = static_cast<float>(desc.params.Number("amplitude", 0.25));
    const int periods = std::max(1, desc.params.Integer("periods", 2));
    const float thickness = static_cast<float>(desc.params.Number("thickness", 0.28));
    const float rowHeight = static_cast<float>(desc.height) / rows;
    for (int row = 0; row < rows; ++row) {
        const float base = (row + 0.5f) * rowHeight;
        const auto centre = [&](float x) {
            return base + amplitude * rowHeight * std::sin(2.0f * pi * periods * x / desc.width + row * 0.9f);
        };
        for (int dy = -1; dy <= 1; ++dy) {
            const float shift = static_cast<float>(dy * desc.height);
            mask.FillBetween(0.0f, static_cast<float>(desc.width),
                             [&](float x) { return centre(x) + shift - thickness * rowHeight * 0.5f; },
                             [&](float x) { return centre(x) + shift + thickness * rowHeight * 0.5f; }, Color::White());
        }
    }
}

void BambooMask(const ImageDescription& desc, Canvas& mask) {
    const int stems = std::max(1, desc.params.Integer("stems", 5));
    const int nodes = std::max(1, desc.params.Integer("nodes", 3));
    const float stemWidth = static_cast<float>(desc.params.Number("stemWidth", 0.045)) * desc.width;
    Noise::Sequence random(desc.seed);
    const float pitch = static_cast<float>(desc.width) / stems;
    for (int stem = 0; stem < stems; ++stem) {
        const float x = (stem + random.Range(0.3f, 0.7f)) * pitch;
        const float phase = random.Next() * desc.height;
        const float segment = static_cast<float>(desc.height) / nodes;
        for (int node = 0; node < nodes; ++node) {
            const float y0 = phase + node * segment + segment * 0.04f;
            const float y1 = phase + (node + 1) * segment - segment * 0.04f;
            DrawWrapped(desc, [&](float dx, float dy) {
                mask.FillRect(x - stemWidth / 2 + dx, y0 + dy, x + stemWidth / 2 + dx, y1 + dy, Color::White(), stemWidth * 0.3f);
            });
            const float side = random.Next() < 0.5f ? -1.0f : 1.0f;
            const float leafY = y0 + segment * random.Range(0.1f, 0.4f);
            const float length = pitch * random.Range(0.35f, 0.5f);
            const float angle = side * random.Range(0.35f, 0.7f);
            const float cx = x + side * (stemWidth / 2 + length * 0.5f * std::cos(angle));
            const float cy = leafY + length * 0.5f * std::sin(std::fabs(angle)) * 0.4f;
            DrawWrapped(desc, [&](float dx, float dy) {
                mask.FillEllipse(cx + dx, cy + dy, length * 0.5f, length * 0.11f, side * angle * 0.5f, Color::White());
            });
        }
    }
}

void LeavesMask(const ImageDescription& desc, Canvas& mask) {
    const int grid = std::max(1, desc.params.Integer("grid", 4));
    const float size = static_cast<float>(desc.params.Number("leafSize", 0.42));
    const float cellW = static_cast<float>(desc.width) / grid;
    const float cellH = static_cast<float>(desc.height) / grid;
    Noise::Sequence random(desc.seed);
    for (int gy = 0; gy < grid; ++gy) {
        for (int gx = 0; gx < grid; ++gx) {
            const float cx = (gx + random.Range(0.25f, 0.75f)) * cellW;
            const float cy = (gy + random.Range(0.25f, 0.75f)) * cellH;
            const float angle = random.Range(0.0f, pi);
            const float rx = size * std::min(cellW, cellH) * random.Range(0.85f, 1.15f);
            DrawWrapped(desc, [&](float dx, float dy) {
                mask.FillEllipse(cx + dx, cy + dy, rx, rx * 0.38f, angle, Color::White());
            });
        }
    }
}

// Decorative laser-cut panel: an opaque sheet with a motif cut through it.
Engine::Picture Motif(const ImageDescription& desc) {
    const Color colour = desc.params.Colour("color", Grey(0.85f));
    const std::string motif = desc.params.Text("motif", "waves");
    Canvas canvas(desc.width, desc.height, colour);
    Canvas mask(desc.width, desc.height);
    if (motif == "bamboo") {
        BambooMask(desc, mask);
    } else if (motif == "leaves") {
        LeavesMask(desc, mask);
    } else {
        WavesMask(desc, mask);
    }
    CutOut(canvas, mask);
    return canvas.ToImage();
}

LightMapBaker& LightMapBakerSlot() {
    static LightMapBaker baker;
    return baker;
}

// The catalogue keyword of a light map's path "LM/<keyword>_LM" (empty for another path).
std::string LightMapKeyword(const std::string& path) {
    const std::string prefix = "LM/", suffix = "_LM";
    if (path.size() <= prefix.size() + suffix.size() || path.rfind(prefix, 0) != 0 || !path.ends_with(suffix)) return {};
    return path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
}

// Light map of a product's front face (u across the width, v down the height): the occlusion
// baked from the product itself; without a baker, painted: soft occlusion towards the ground and
// the outline, darker lines where leaves or sections meet.
Engine::Picture LightMap(const ImageDescription& desc) {
    const int divisions = std::max(0, desc.params.Integer("divisions", 0));
    const float frame = static_cast<float>(desc.params.Number("frame", 0.06));
    const float ground = static_cast<float>(desc.params.Number("ground", 0.35));
    const float sky = static_cast<float>(desc.params.Number("sky", 0.08));
    LightMapRequest request;
    request.keyword = LightMapKeyword(desc.path);
    request.width = desc.width;
    request.height = desc.height;
    request.strength = static_cast<float>(desc.params.Number("strength", request.strength));
    request.groundReach = static_cast<float>(desc.params.Number("groundReach", request.groundReach));
    if (LightMapBakerSlot() && !request.keyword.empty()) {
        std::string error;
        Engine::Picture baked = LightMapBakerSlot()(request, error);
        if (!baked.IsEmpty() && baked.width == desc.width && baked.height == desc.height) return baked;
        Engine::Log::Warning("Light map " + desc.path + " painted, not baked: " + (error.empty() ? "the bake has another size" : error));
    }
    const int cells = 4;
    return ShadeAll(desc, [&](float u, float v, int, int) {
               float light = 1.0f - ground * SmoothStep(0.55f, 1.0f, v) - sky * (1.0f - v);
               const float edge = std::min({u, 1.0f - u, v, 1.0f - v});
               light -= 0.25f * (1.0f - SmoothStep(0.0f, frame, edge));
               for (int d = 1; d <= divisions; ++d) {
                   const float at = static_cast<float>(d) / (divisions + 1);
                   light -= 0.2f * (1.0f - SmoothStep(0.0f, frame * 0.6f, std::fabs(u - at)));
               }
               light += 0.04f * (Noise::Fractal(u * cells, v * cells, cells, cells, 2, desc.seed) - 0.5f);
               return Grey(Clamp01(light));
           })
        .ToImage();
}

}  // namespace

void SetLightMapBaker(LightMapBaker baker) { LightMapBakerSlot() = std::move(baker); }

Painter Find(const std::string& kind) {
    static const std::map<std::string, Painter> painters{
        {"solid", Solid},   {"grain", Grain},     {"wood", Wood},       {"render", Render},
        {"stones", Stones}, {"brushed", Brushed}, {"dimpledNormal", DimpledNormal}, {"profileNormal", ProfileNormal},
        {"panels", Panels}, {"slots", Slots},     {"perforated", Perforated},
        {"glass", Glass},   {"slats", Slats},     {"louvres", Louvres}, {"motif", Motif},
        {"lightmap", LightMap},
    };
    const auto it = painters.find(kind);
    return it == painters.end() ? SitePhotoPainters::Find(kind) : it->second;
}

}  // namespace Quorvel::Content::MaterialPainters
