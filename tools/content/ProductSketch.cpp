#include "content/ProductSketch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/PaintTools.h"

namespace Quorvel::Content {

namespace {

using namespace PaintTools;
using Engine::Color;

// A leaf: its box, the shape of its top rail and of its intermediate rail, and which side of
// the leaf is the hinge side (where the rise starts).
struct Leaf {
    float x0, y0, x1, y1;
    char top = 'A';
    char middle = 'A';
    bool risesRight = true;  // the rise goes from x0 (hinge) to x1 (meeting side)
    bool symmetric = false;  // one leaf shaped from both ends towards its middle
};

float LeafS(const Leaf& leaf, float x) {
    float t = Clamp01((x - leaf.x0) / (leaf.x1 - leaf.x0));
    if (leaf.symmetric) return 1.0f - std::fabs(2.0f * t - 1.0f);
    return leaf.risesRight ? t : 1.0f - t;
}

float TopY(const Leaf& leaf, float x) {
    return leaf.y0 - ProductSketch::Rise(leaf.top, LeafS(leaf, x)) * (leaf.y1 - leaf.y0);
}

float MiddleY(const Leaf& leaf, float x) {
    const float base = leaf.y0 + (leaf.y1 - leaf.y0) * 0.42f;
    return base - ProductSketch::Rise(leaf.middle, LeafS(leaf, x)) * (leaf.y1 - leaf.y0) * 0.6f;
}

std::vector<Point> Curve(const Leaf& leaf, float (*at)(const Leaf&, float), int steps = 24) {
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        const float x = leaf.x0 + (leaf.x1 - leaf.x0) * i / steps;
        points.push_back({x, at(leaf, x)});
    }
    return points;
}

void Bars(Canvas& canvas, const Leaf& leaf, float fromY, bool toTop, float pitch, float width, const Color& colour) {
    for (float x = leaf.x0 + pitch; x < leaf.x1 - pitch * 0.4f; x += pitch) {
        const float top = toTop ? TopY(leaf, x) : MiddleY(leaf, x);
        canvas.StrokeLine({x, top}, {x, fromY}, width, colour);
    }
}

void DrawLeaf(Canvas& canvas, const Leaf& leaf, const ProductSketch& sketch) {
    const float h = leaf.y1 - leaf.y0;
    const float frame = std::max(1.5f, h * 0.045f);
    const Color& c = sketch.colour;
    const Color& fill = sketch.infillColour;
    const auto top = [&](float x) { return TopY(leaf, x); };
    const auto bottom = [&](float) { return leaf.y1; };
    const auto middle = [&](float x) { return MiddleY(leaf, x); };
    const float pitch = std::max(4.0f, (leaf.x1 - leaf.x0) / 9.0f);
    if (sketch.infill == "bars") {
        Bars(canvas, leaf, leaf.y1, true, pitch, frame * 0.6f, c);
    } else if (sketch.infill == "semi") {
        canvas.FillBetween(leaf.x0, leaf.x1, middle, bottom, fill);
        Bars(canvas, leaf, leaf.y1, true, pitch, frame * 0.6f, c);
        canvas.FillBetween(leaf.x0, leaf.x1, middle, bottom, fill);
        canvas.StrokePolyline(Curve(leaf, MiddleY), frame * 0.8f, c);
    } else if (sketch.infill == "slats") {
        canvas.FillBetween(leaf.x0, leaf.x1, top, bottom, fill);
        for (float y = leaf.y1 - h / 8; y > leaf.y0 - h * 0.3f; y -= h / 8) {
            canvas.FillBetween(leaf.x0, leaf.x1, [&](float x) { return std::max(y - 0.8f, top(x)); },
                               [&](float x) { return std::max(y + 0.8f, top(x)); }, Shade(fill, 0.6f));
        }
    } else {
        canvas.FillBetween(leaf.x0, leaf.x1, top, bottom, fill);
    }
    if (leaf.middle != 'A' && sketch.infill != "semi") canvas.StrokePolyline(Curve(leaf, MiddleY), frame * 0.8f, c);
    // Frame: top rail, stiles and bottom rail.
    canvas.StrokePolyline(Curve(leaf, TopY), frame, c);
    canvas.StrokeLine({leaf.x0, TopY(leaf, leaf.x0)}, {leaf.x0, leaf.y1}, frame, c);
    canvas.StrokeLine({leaf.x1, TopY(leaf, leaf.x1)}, {leaf.x1, leaf.y1}, frame, c);
    canvas.StrokeLine({leaf.x0, leaf.y1}, {leaf.x1, leaf.y1}, frame, c);
}

void Post(Canvas& canvas, float cx, float width, float top, float bottom, const Color& colour) {
    canvas.FillRect(cx - width / 2, top, cx + width / 2, bottom, colour, width * 0.1f);
    canvas.FillRect(cx - width * 0.65f, top - width * 0.25f, cx + width * 0.65f, top + width * 0.1f, Shade(colour, 0.8f), width * 0.1f);
}

void Mesh(Canvas& canvas, float x0, float y0, float x1, float y1, const Color& colour) {
    const float w = std::max(1.0f, (y1 - y0) * 0.012f);
    for (float x = x0; x <= x1 + 0.1f; x += (x1 - x0) / 14) canvas.StrokeLine({x, y0}, {x, y1}, w, colour);
    for (float y = y0; y <= y1 + 0.1f; y += (y1 - y0) / 6) canvas.StrokeLine({x0, y}, {x1, y}, w, colour);
    // The two V folds that stiffen a rigid panel.
    for (const float at : {0.3f, 0.72f}) {
        const float y = y0 + (y1 - y0) * at;
        canvas.StrokeLine({x0, y}, {x1, y}, w * 2.5f, colour);
    }
}

void SlatPanel(Canvas& canvas, float x0, float y0, float x1, float y1, const Color& fill, bool vertical) {
    canvas.FillRect(x0, y0, x1, y1, fill);
    const Color line = Shade(fill, 0.55f);
    const int count = 9;
    for (int i = 1; i < count; ++i) {
        if (vertical) {
            const float x = x0 + (x1 - x0) * i / count;
            canvas.StrokeLine({x, y0}, {x, y1}, 1.2f, line);
        } else {
            const float y = y0 + (y1 - y0) * i / count;
            canvas.StrokeLine({x0, y}, {x1, y}, 1.2f, line);
        }
    }
}

void MotifPanel(Canvas& canvas, float x0, float y0, float x1, float y1, const Color& fill, const Color& holes) {
    canvas.FillRect(x0, y0, x1, y1, fill);
    const float h = y1 - y0;
    for (int row = 0; row < 5; ++row) {
        const float base = y0 + h * (row + 0.5f) / 5;
        canvas.FillBetween(x0 + 2, x1 - 2,
                           [&](float x) { return base - h * 0.03f + h * 0.04f * std::sin((x - x0) / (x1 - x0) * 4 * pi + row); },
                           [&](float x) { return base + h * 0.03f + h * 0.04f * std::sin((x - x0) / (x1 - x0) * 4 * pi + row); }, holes);
    }
}

void Wall(Canvas& canvas, float x0, float y0, float x1, float y1, const ProductSketch& sketch) {
    const float h = y1 - y0;
    const float bodyTop = y0 + h * 0.12f;
    canvas.FillRect(x0, bodyTop, x1, y1, sketch.infillColour);
    if (sketch.infill == "stone") {
        const Color joint = Shade(sketch.infillColour, 0.7f);
        const int rows = 4;
        for (int row = 0; row < rows; ++row) {
            const float ya = bodyTop + (y1 - bodyTop) * row / rows;
            const float yb = bodyTop + (y1 - bodyTop) * (row + 1) / rows;
            canvas.StrokeLine({x0, yb}, {x1, yb}, 1.2f, joint);
            const float step = (x1 - x0) / 5;
            for (float x = x0 + (row % 2 ? step * 0.5f : step); x < x1; x += step) canvas.StrokeLine({x, ya}, {x, yb}, 1.2f, joint);
        }
    }
    // Coping (chaperon), a little wider than the wall.
    canvas.FillRect(x0 - h * 0.04f, y0, x1 + h * 0.04f, bodyTop + 1.0f, sketch.colour, h * 0.02f);
}

void Shutters(Canvas& canvas, float x0, float y0, float x1, float y1, const ProductSketch& sketch) {
    const float w = x1 - x0;
    const float h = y1 - y0;
    // The wall around the window.
    canvas.FillRect(x0, y0, x1, y1, Rgb(226, 214, 190));
    const float ox0 = x0 + w * 0.18f, ox1 = x1 - w * 0.18f, oy0 = y0 + h * 0.1f, oy1 = y1 - h * 0.1f;
    const float mid = (ox0 + ox1) / 2;
    for (const auto& [a, b] : {std::pair{ox0, mid - 0.5f}, std::pair{mid + 0.5f, ox1}}) {
        canvas.FillRect(a, oy0, b, oy1, sketch.infillColour);
        const Color line = Shade(sketch.infillColour, 0.6f);
        if (sketch.infill == "louvres") {
            for (float y = oy0 + h * 0.04f; y < oy1; y += h * 0.045f) canvas.StrokeLine({a + 2, y}, {b - 2, y}, 1.2f, line);
        } else {
            for (int i = 1; i < 4; ++i) {
                const float x = a + (b - a) * i / 4;
                canvas.StrokeLine({x, oy0}, {x, oy1}, 1.0f, line);
            }
            // Ledges and brace (barres et écharpe).
            const float ya = oy0 + (oy1 - oy0) * 0.18f, yb = oy1 - (oy1 - oy0) * 0.18f;
            canvas.StrokeLine({a + 2, ya}, {b - 2, ya}, 3.0f, sketch.colour);
            canvas.StrokeLine({a + 2, yb}, {b - 2, yb}, 3.0f, sketch.colour);
            canvas.StrokeLine({a + 3, yb}, {b - 3, ya}, 2.5f, sketch.colour);
        }
        canvas.StrokeRect(a, oy0, b, oy1, 2.0f, sketch.colour);
    }
}

}  // namespace

std::string ProductSketch::ShapePair(const std::string& form) {
    if (form.empty()) return "AA";
    if (form.size() == 2) return form;
    if (form == "J") return "DF";
    if (form == "K") return "FD";
    if (form == "L") return "EG";
    if (form == "M") return "GE";
    return form + "A";
}

float ProductSketch::Rise(char letter, float s) {
    s = Clamp01(s);
    switch (letter) {
        case 'B': return 0.12f * s;
        case 'C': return -0.12f * s;
        case 'D':
        case 'F': {
            // Flat near the hinge, then a concave and a convex curve up to the crest.
            const float t = Clamp01((s - 0.45f) / 0.55f);
            const float g = t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
            return (letter == 'D' ? 1.0f : -1.0f) * 0.16f * g;
        }
        case 'E':
        case 'G': {
            // Circular arc rising from the hinge side to the meeting side.
            const float radius = 1.6f;
            const float rise = std::sqrt(radius * radius - (1.0f - s) * (1.0f - s)) - std::sqrt(radius * radius - 1.0f);
            const float top = radius - std::sqrt(radius * radius - 1.0f);
            return (letter == 'E' ? 1.0f : -1.0f) * 0.18f * rise / top;
        }
        default: return 0.0f;
    }
}

void ProductSketch::Draw(Canvas& canvas, float x0, float y0, float x1, float y1) const {
    const float w = x1 - x0;
    const float h = y1 - y0;
    const std::string pair = ShapePair(form);
    const float postWidth = std::max(3.0f, w * 0.05f);
    const Color postColour = Shade(colour, 0.85f);
    if (product == "swing" || product == "pedestrian") {
        const bool pair2 = product == "swing";
        const float span = pair2 ? w : w * 0.5f;
        const float left = x0 + (w - span) / 2;
        const float right = left + span;
        const float leafTop = y0 + h * 0.32f;
        const float leafBottom = y1 - h * 0.04f;
        Post(canvas, left + postWidth / 2, postWidth, y0 + h * 0.12f, y1, postColour);
        Post(canvas, right - postWidth / 2, postWidth, y0 + h * 0.12f, y1, postColour);
        const float inner0 = left + postWidth + 1.5f;
        const float inner1 = right - postWidth - 1.5f;
        if (pair2) {
            const float mid = (inner0 + inner1) / 2;
            DrawLeaf(canvas, {inner0, leafTop, mid - 1.0f, leafBottom, pair[0], pair[1], true, false}, *this);
            DrawLeaf(canvas, {mid + 1.0f, leafTop, inner1, leafBottom, pair[0], pair[1], false, false}, *this);
        } else {
            DrawLeaf(canvas, {inner0, leafTop, inner1, leafBottom, pair[0], pair[1], true, true}, *this);
        }
    } else if (product == "sliding") {
        const float leafTop = y0 + h * 0.34f;
        const float leafBottom = y1 - h * 0.09f;
        Post(canvas, x1 - postWidth / 2, postWidth, y0 + h * 0.14f, y1, postColour);
        DrawLeaf(canvas, {x0 + w * 0.02f, leafTop, x1 - postWidth - 2.0f, leafBottom, 'A', 'A', true, false}, *this);
        canvas.StrokeLine({x0, y1 - h * 0.02f}, {x1, y1 - h * 0.02f}, std::max(1.5f, h * 0.02f), Shade(colour, 0.7f));
        for (const float at : {0.15f, 0.7f}) canvas.FillCircle(x0 + w * at, leafBottom + h * 0.035f, h * 0.03f, Shade(colour, 0.6f));
    } else if (product == "fence" || product == "screen") {
        const float top = product == "screen" ? y0 + h * 0.12f : y0 + h * 0.3f;
        const float panelTop = top + h * 0.04f;
        for (const float at : {0.0f, 0.5f, 1.0f}) {
            const float cx = x0 + postWidth / 2 + (w - postWidth) * at;
            Post(canvas, cx, postWidth * 0.8f, top, y1, postColour);
        }
        for (int section = 0; section < 2; ++section) {
            const float a = x0 + postWidth + section * (w - postWidth) / 2 + 1.0f;
            const float b = x0 + (section + 1) * (w - postWidth) / 2 - 1.0f;
            if (infill == "mesh") {
                Mesh(canvas, a, panelTop, b, y1 - h * 0.04f, colour);
            } else if (infill == "motif") {
                MotifPanel(canvas, a, panelTop, b, y1 - h * 0.04f, infillColour, Rgb(236, 240, 236));
            } else {
                SlatPanel(canvas, a, panelTop, b, y1 - h * 0.04f, infillColour, infill == "boards");
            }
        }
    } else if (product == "railing") {
        const float top = y0 + h * 0.35f;
        const float rail = std::max(2.0f, h * 0.035f);
        if (infill == "glass") {
            canvas.FillRect(x0 + postWidth, top + rail, x1 - postWidth, y1 - h * 0.06f, Rgb(190, 220, 228, 150));
        } else {
            for (float x = x0 + postWidth + w / 14; x < x1 - postWidth; x += w / 14) {
                canvas.StrokeLine({x, top}, {x, y1 - h * 0.06f}, rail * 0.5f, colour);
            }
            canvas.StrokeLine({x0, y1 - h * 0.08f}, {x1, y1 - h * 0.08f}, rail * 0.7f, colour);
        }
        for (const float at : {0.0f, 0.5f, 1.0f}) {
            const float cx = x0 + postWidth / 2 + (w - postWidth) * at;
            canvas.FillRect(cx - postWidth * 0.35f, top, cx + postWidth * 0.35f, y1, postColour);
        }
        canvas.FillRect(x0, top - rail, x1, top + rail * 0.2f, colour, rail * 0.4f);
        canvas.FillRect(x0, y1 - h * 0.03f, x1, y1, Rgb(150, 150, 146));  // the slab edge
    } else if (product == "wall") {
        Wall(canvas, x0, y0 + h * 0.45f, x1, y1, *this);
    } else if (product == "shutter") {
        Shutters(canvas, x0 + w * 0.1f, y0 + h * 0.05f, x1 - w * 0.1f, y1, *this);
    }
}

}  // namespace Quorvel::Content
