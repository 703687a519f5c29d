#pragma once
// A two-leaf swing gate made of boxes, shown on the start screen until product templates are
// loaded: two posts 2.2 m long (0.4 m of them set in the ground), two leaves 1.75 m wide and
// 1.6 m high, each a frame of stiles and rails filled with upright bars, all in one paint.
#include <memory>

#include "platform/core/Color.h"

namespace Engine {
class Material;
class SceneObject;
}  // namespace Engine

namespace App {

struct GateMeasures {
    float postLength = 2.2f;
    float postDepthInGround = 0.4f;
    float postSection = 0.12f;
    float leafWidth = 1.75f;
    float leafHeight = 1.6f;
    float leafClearance = 0.06f;  // gap under the leaves
    float hingeGap = 0.02f;       // between a post and its leaf, and between the two leaves
    float stileWidth = 0.07f;
    float railHeight = 0.07f;
    float frameDepth = 0.05f;
    float barSection = 0.025f;
    float barSpacing = 0.12f;     // centre to centre, at most
};

class PlaceholderGate {
public:
    // Builds the gate under a new root object named "Gate", standing on the ground (y = 0),
    // centred on x = 0 in the plane z = 0, its face towards -Z.
    static Engine::SceneObject* Build(const GateMeasures& measures, const Engine::Color& paint);
    // Width over both posts.
    static float GetOverallWidth(const GateMeasures& measures);
};

}  // namespace App
