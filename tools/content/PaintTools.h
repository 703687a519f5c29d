#pragma once
// Small colour and shaping helpers shared by the painters.
#include <algorithm>
#include <cmath>

#include "platform/core/Color.h"

namespace Quorvel::Content::PaintTools {

inline constexpr float pi = 3.14159265358979f;

inline float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
inline float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}
inline float Fract(float v) { return v - std::floor(v); }

inline Engine::Color Mix(const Engine::Color& a, const Engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The colour channels times k (alpha unchanged), kept within 0..1.
inline Engine::Color Shade(const Engine::Color& c, float k) {
    return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a};
}
inline Engine::Color WithAlpha(Engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}
inline Engine::Color Grey(float value, float alpha = 1.0f) { return {value, value, value, alpha}; }
inline Engine::Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace Quorvel::Content::PaintTools
