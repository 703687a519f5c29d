#pragma once
// The arithmetic of placing one texture row on one element: the texture scale, the texture
// offset and the pattern's orientation, from the row's pattern size, alignment, orientation and
// turning direction, the element's sizes, its description's modifier and anchor, and an optional
// pattern rectangle spanning several elements. No scene access: TextureManager measures the
// element and applies the result.
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace Quorvel {

struct TexturePlacementInput {
    std::string texID;
    // Row texts.
    float tailleX = 1.0f;
    float tailleY = 1.0f;
    std::string alignment;
    std::string orientation;     // empty: keep the material's
    std::string anchorModifier;  // "CW", "CCW" or anything else
    // The element.
    bool originalMesh = true;         // the template mesh as delivered (not reshaped)
    Engine::Vector2 meshSize;         // unscaled mesh size (x, y)
    Engine::Vector2 localScale{1, 1};
    Engine::Vector2 worldSize;        // wsize
    Engine::Vector2 extentFromPivot;  // (right extent, top extent)
    Engine::Vector2 localPosition;    // P
    bool hasMaterialOrientation = false;
    float materialOrientation = 0.0f;
    bool hasElementDescription = false;
    std::string matConfig;  // the description's "MatConfig"
    std::string anchor;     // the description's "Anchor"
    Engine::Rect patternRect;
    // Uniform random values in [0, 1] for the random alignments.
    float random1 = 0.0f;
    float random2 = 0.0f;
};

struct TexturePlacementResult {
    Engine::Vector2 scale{1, 1};
    Engine::Vector2 offset;
    float orientation = 0.0f;
    // True when the row's orientation was given: the orientation is then written back to the
    // material's "_uvOrientation".
    bool orientationChanged = false;
    // Intermediate values, for the detailed log.
    Engine::Vector2 baseScale;
    float rotationScale = 1.0f;
    Engine::Vector2 minOffset;
    Engine::Vector2 maxOffset;
    std::string modifier;
};

// The modifier of a "MatConfig" text: its text after the first ":" up to any next ":"; "" when
// it holds no ":".
std::string MatConfigModifier(const std::string& matConfig);

TexturePlacementResult ComputeTexturePlacement(const TexturePlacementInput& input);

}  // namespace Quorvel
