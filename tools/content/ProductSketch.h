#pragma once
// Front-view sketches of the products for thumbnails, form pictograms and gallery pictures:
// posts, leaves with their shaped top rail, infill (sheet, bars, slats, mesh, glass, motif),
// walls and shutters, drawn with the shapes of Canvas.
#include <string>

#include "content/Canvas.h"
#include "platform/core/Color.h"

namespace Quorvel::Content {

struct ProductSketch {
    // swing, pedestrian, sliding, fence, railing, screen, wall, shutter
    std::string product = "swing";
    // plain, bars, semi, slats, mesh, glass, motif, render, stone, louvres, boards
    std::string infill = "plain";
    // A form value of the catalogue: a pair of shape letters (top rail, intermediate rail) or
    // one of the single letters J, K, L, M; empty for straight.
    std::string form;
    Engine::Color colour{0.22f, 0.24f, 0.26f, 1.0f};
    Engine::Color infillColour{0.36f, 0.39f, 0.41f, 1.0f};

    // Draws the product standing on the bottom edge of the box (x0, y0)-(x1, y1).
    void Draw(Canvas& canvas, float x0, float y0, float x1, float y1) const;

    // The shape pair of a form value ("" -> "AA", "J" -> "DF", "E" -> "EA" ...).
    static std::string ShapePair(const std::string& form);
    // The rise of a shape letter at s (0 at the hinge side, 1 at the meeting side), as a fraction
    // of the leaf height; negative for the inverted shapes.
    static float Rise(char letter, float s);
};

}  // namespace Quorvel::Content
