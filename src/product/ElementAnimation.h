#pragma once
// The opening of a product's moving parts (the leaves of a swing gate, the leaf of a sliding
// gate), driven by "animationProgress": 0 closed, 1 open, written by the product's animation
// controller, which the trigger "toggle" runs one way or the other. Each part is placed at the
// blend of its closed and open placement by the progress. All products share one opening state
// (commonAnimationProgress): a product prepared while the others stand open opens too.
//
// The moving parts come per product type (elementData), else from defaultData. A sliding gate's
// leaf "pivotC" runs along its own width ("$width").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/IAnimatedProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Animator;
class SceneObject;
}  // namespace Engine

namespace Configuration {

class ElementAnimation : public Engine::ComponentOf<ElementAnimation>, public Engine::IAnimatedProperties {
public:
    static constexpr const char* kProgressProperty = "animationProgress";
    static constexpr const char* kSlidingType = "PortailCoulissant";
    static constexpr const char* kSlidingPart = "pivotC";

    struct ElementData {
        std::string refName;
        Engine::Ref<Engine::SceneObject> tf;
        Engine::Vector2 progressOffset;  // not read
        Engine::Vector3 startPos, offsetPos, endPos;
        Engine::Vector3 startRot, offsetRot, endRot;  // degrees
    };
    struct TypeElementData {
        std::string productType;
        std::vector<ElementData> data;
    };

    static float commonAnimationProgress;

    float animationProgress = 0.0f;
    float lastAnimationProgress = 0.0f;
    std::vector<ElementData> data;
    std::vector<ElementData> defaultData;
    Engine::Ref<Engine::Animator> animator;
    std::vector<TypeElementData> elementData;

    // Takes the moving parts of the product below etf (its "$type" and "$width"), then joins the
    // common opening state.
    void Init(Engine::SceneObject& etf);
    // Runs the opening, or the closing.
    void Play();
    void InitProgress();

    bool SetAnimatedFloat(std::string_view name, float value) override;
    std::optional<float> GetAnimatedFloat(std::string_view name) const override;
    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    void Apply(float progress);
};

}  // namespace Configuration
