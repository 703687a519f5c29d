#pragma once
// A picture being painted: RGBA floats (0..1, not premultiplied), the first row at the top,
// pixel (x, y) covering [x, x + 1) x [y, y + 1). Shapes are anti-aliased from their signed
// distance and blended over what is there.
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/resources/Picture.h"

namespace Quorvel::Content {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

class Canvas {
public:
    Canvas(int width, int height, Engine::Color fill = Engine::Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }
    Engine::Color& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Engine::Color& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // Source-over blending of colour with its alpha scaled by coverage (0..1).
    void Blend(int x, int y, const Engine::Color& colour, float coverage);

    void FillRect(float x0, float y0, float x1, float y1, const Engine::Color& colour, float radius = 0.0f);
    void StrokeRect(float x0, float y0, float x1, float y1, float width, const Engine::Color& colour, float radius = 0.0f);
    void FillCircle(float cx, float cy, float radius, const Engine::Color& colour);
    void StrokeCircle(float cx, float cy, float radius, float width, const Engine::Color& colour);
    void FillEllipse(float cx, float cy, float rx, float ry, float angleRadians, const Engine::Color& colour);
    void StrokeLine(Point from, Point to, float width, const Engine::Color& colour);
    void StrokePolyline(const std::vector<Point>& points, float width, const Engine::Color& colour);
    // Even-odd filling.
    void FillPolygon(const std::vector<Point>& points, const Engine::Color& colour);
    // The region x0..x1 between top(x) and bottom(x) (top < bottom, y grows downwards).
    void FillBetween(float x0, float x1, const std::function<float(float)>& top, const std::function<float(float)>& bottom,
                     const Engine::Color& colour);
    // A vertical gradient over the whole picture, from the top colour to the bottom colour.
    void FillVerticalGradient(const Engine::Color& top, const Engine::Color& bottom);

    // Bilinear sample of an image at normalised coordinates, wrapping around its edges.
    static Engine::Color Sample(const Engine::Picture& image, float u, float v);

    // Channels rounded to 8 bits.
    Engine::Picture ToImage() const;

private:
    // Blends colour over the pixels of the box by the coverage that distance(px, py), the
    // signed distance of a pixel centre to the shape (negative inside), gives.
    void FillShape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& distance,
                   const Engine::Color& colour);

    int width_;
    int height_;
    std::vector<Engine::Color> pixels_;
};

}  // namespace Quorvel::Content
