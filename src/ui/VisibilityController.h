#pragma once
// Shows one state per content object and can remember it in the stored preferences. The state
// text means, by type: ShowHide a boolean (shown or hidden); ChildObject a child's name (that
// child shown alone); Sprite a picture resource path (shown on the object's image); ButtonState
// a boolean (the object's button pressable or not). The saved form is index@state|... in content
// order, e.g. "0@True|1@False".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Configurator {

class VisibilityController : public Engine::ComponentOf<VisibilityController> {
public:
    enum class VisibilityType { ShowHide = 0, ChildObject = 1, Sprite = 2, ButtonState = 3 };

    bool saveState = false;
    std::string stateName;
    VisibilityType type = VisibilityType::ShowHide;
    std::string defaultState;
    // All direct children when left empty.
    std::vector<Engine::Ref<Engine::SceneObject>> content;
    bool isInitialized = false;

    // "contentName|state".
    void Show(const std::string& controlNameAndState);
    void Initialize(bool forceInitialization);
    void UpdateSavedState();

    // The state text of one content object as it is now (empty when there is none to tell).
    std::string StateOf(const Engine::SceneObject& object) const;

protected:
    void Start() override;

private:
    void Apply(Engine::SceneObject& object, const std::string& state) const;
};

}  // namespace Configurator
