#include "content/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Content {

namespace {

float Clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

float Coverage(float signedDistance) { return Clamp01(0.5f - signedDistance); }

float SegmentDistance(float px, float py, Point a, Point b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    float t = length2 > 0.0f ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0.0f;
    t = Clamp01(t);
    const float ex = px - (a.x + t * dx);
    const float ey = py - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

float RoundedBoxDistance(float px, float py, float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    radius = std::min({radius, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
    const float qx = std::fabs(px - cx) - ((x1 - x0) * 0.5f - radius);
    const float qy = std::fabs(py - cy) - ((y1 - y0) * 0.5f - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255.0f)); }

}  // namespace

Canvas::Canvas(int width, int height, Engine::Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

void Canvas::Blend(int x, int y, const Engine::Color& colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float alpha = Clamp01(colour.a * coverage);
    if (alpha <= 0.0f) return;
    Engine::Color& pixel = At(x, y);
    const float outAlpha = alpha + pixel.a * (1.0f - alpha);
    if (outAlpha <= 0.0f) {
        pixel = Engine::Color::Clear();
        return;
    }
    const auto mix = [&](float source, float destination) {
        return (source * alpha + destination * pixel.a * (1.0f - alpha)) / outAlpha;
    };
    pixel = {mix(colour.r, pixel.r), mix(colour.g, pixel.g), mix(colour.b, pixel.b), outAlpha};
}

void Canvas::FillShape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& distance,
                       const Engine::Color& colour) {
    const int left = std::max(0, static_cast<int>(std::floor(x0 - 1.0f)));
    const int top = std::max(0, static_cast<int>(std::floor(y0 - 1.0f)));
    const int right = std::min(width_ - 1, static_cast<int>(std::ceil(x1 + 1.0f)));
    const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(y1 + 1.0f)));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float coverage = Coverage(distance(x + 0.5f, y + 0.5f));
            if (coverage > 0.0f) Blend(x, y, colour, coverage);
        }
    }
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, const Engine::Color& colour, float radius) {
    if (x1 <= x0 || y1 <= y0) return;
    FillShape(x0, y0, x1, y1, [=](float px, float py) { return RoundedBoxDistance(px, py, x0, y0, x1, y1, radius); }, colour);
}

void Canvas::StrokeRect(float x0, float y0, float x1, float y1, float width, const Engine::Color& colour, float radius) {
    if (x1 <= x0 || y1 <= y0) return;
    const float half = width * 0.5f;
    FillShape(x0 - half, y0 - half, x1 + half, y1 + half,
              [=](float px, float py) { return std::fabs(RoundedBoxDistance(px, py, x0, y0, x1, y1, radius)) - half; }, colour);
}

void Canvas::FillCircle(float cx, float cy, float radius, const Engine::Color& colour) {
    FillShape(cx - radius, cy - radius, cx + radius, cy + radius,
              [=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; }, colour);
}

void Canvas::StrokeCircle(float cx, float cy, float radius, float width, const Engine::Color& colour) {
    const float half = width * 0.5f;
    FillShape(cx - radius - half, cy - radius - half, cx + radius + half, cy + radius + half,
              [=](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - radius) - half; }, colour);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, float angleRadians, const Engine::Color& colour) {
    const float c = std::cos(angleRadians);
    const float s = std::sin(angleRadians);
    const float extent = std::max(rx, ry);
    FillShape(cx - extent, cy - extent, cx + extent, cy + extent,
              [=](float px, float py) {
                  const float lx = (px - cx) * c + (py - cy) * s;
                  const float ly = -(px - cx) * s + (py - cy) * c;
                  // Distance estimate of an ellipse: its implicit value over its gradient length.
                  const float k = std::hypot(lx / rx, ly / ry);
                  const float gradient = std::hypot(lx / (rx * rx), ly / (ry * ry));
                  return gradient > 0.0f ? k * (k - 1.0f) / gradient : -std::min(rx, ry);
              },
              colour);
}

void Canvas::StrokeLine(Point from, Point to, float width, const Engine::Color& colour) {
    const float half = width * 0.5f;
    FillShape(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half,
              std::max(from.y, to.y) + half, [=](float px, float py) { return SegmentDistance(px, py, from, to) - half; }, colour);
}

void Canvas::StrokePolyline(const std::vector<Point>& points, float width, const Engine::Color& colour) {
    if (points.size() < 2) return;
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const float half = width * 0.5f;
    FillShape(x0 - half, y0 - half, x1 + half, y1 + half,
              [&](float px, float py) {
                  float nearest = SegmentDistance(px, py, points[0], points[1]);
                  for (std::size_t i = 2; i < points.size(); ++i) nearest = std::min(nearest, SegmentDistance(px, py, points[i - 1], points[i]));
                  return nearest - half;
              },
              colour);
}

void Canvas::FillPolygon(const std::vector<Point>& points, const Engine::Color& colour) {
    if (points.size() < 3) return;
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    FillShape(x0, y0, x1, y1,
              [&](float px, float py) {
                  bool inside = false;
                  float nearest = 1e30f;
                  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                      const Point& a = points[i];
                      const Point& b = points[j];
                      if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
                      nearest = std::min(nearest, SegmentDistance(px, py, a, b));
                  }
                  return inside ? -nearest : nearest;
              },
              colour);
}

void Canvas::FillBetween(float x0, float x1, const std::function<float(float)>& top, const std::function<float(float)>& bottom,
                         const Engine::Color& colour) {
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int right = std::min(width_ - 1, static_cast<int>(std::ceil(x1)));
    for (int x = left; x <= right; ++x) {
        const float centre = x + 0.5f;
        const float horizontal = Clamp01(std::min(centre - x0, x1 - centre) + 0.5f);
        if (horizontal <= 0.0f) continue;
        const float t = top(centre);
        const float b = bottom(centre);
        const int first = std::max(0, static_cast<int>(std::floor(t - 1.0f)));
        const int last = std::min(height_ - 1, static_cast<int>(std::ceil(b + 1.0f)));
        for (int y = first; y <= last; ++y) {
            const float middle = y + 0.5f;
            const float vertical = Clamp01(middle - t + 0.5f) * Clamp01(b - middle + 0.5f);
            if (vertical > 0.0f) Blend(x, y, colour, vertical * horizontal);
        }
    }
}

void Canvas::FillVerticalGradient(const Engine::Color& top, const Engine::Color& bottom) {
    for (int y = 0; y < height_; ++y) {
        const float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f;
        const Engine::Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                              top.a + (bottom.a - top.a) * t};
        for (int x = 0; x < width_; ++x) At(x, y) = c;
    }
}

Engine::Color Canvas::Sample(const Engine::Picture& image, float u, float v) {
    if (!image.IsValid()) return Engine::Color::Clear();
    const float fx = u * image.width - 0.5f;
    const float fy = v * image.height - 0.5f;
    const float bx = std::floor(fx);
    const float by = std::floor(fy);
    const float tx = fx - bx;
    const float ty = fy - by;
    const auto wrap = [](int value, int size) { return ((value % size) + size) % size; };
    const auto texel = [&](int x, int y, int channel) {
        return image.Pixel(wrap(x, image.width), wrap(y, image.height))[channel] / 255.0f;
    };
    const int ix = static_cast<int>(bx);
    const int iy = static_cast<int>(by);
    float out[4];
    for (int channel = 0; channel < 4; ++channel) {
        const float top = texel(ix, iy, channel) * (1 - tx) + texel(ix + 1, iy, channel) * tx;
        const float bottom = texel(ix, iy + 1, channel) * (1 - tx) + texel(ix + 1, iy + 1, channel) * tx;
        out[channel] = top * (1 - ty) + bottom * ty;
    }
    return {out[0], out[1], out[2], out[3]};
}

Engine::Picture Canvas::ToImage() const {
    Engine::Picture image(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Engine::Color& c = At(x, y);
            std::uint8_t* out = image.Pixel(x, y);
            out[0] = ToByte(c.r);
            out[1] = ToByte(c.g);
            out[2] = ToByte(c.b);
            out[3] = ToByte(c.a);
        }
    }
    return image;
}

}  // namespace Quorvel::Content
