#pragma once
// Turns the frame's pointer input into calls of the interface handlers (PointerHandlers.h). Each
// frame (in its Update) it brings the layout up to date and replays the frame's input events in
// order, for the mouse and for every finger:
//   press    -> the topmost element under the pointer; the first press handler from it upwards
//               takes the press; the click and drag candidates are found the same way
//   move     -> past dragThreshold pixels a pressed pointer starts dragging its drag candidate
//   release  -> the press handler hears the release; when the first click handler above the
//               topmost element at the release point is the press's click candidate and no drag
//               happened, it gets the click
//   wheel    -> the first scroll handler above the topmost element under the mouse
// The object that took the last press becomes the selected object (the one typed into).
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RaycastResult.h"

namespace Engine {

struct InputEvent;

class EventSystem : public ComponentOf<EventSystem> {
public:
    // The last enabled event system.
    static Ref<EventSystem> current;

    float dragThreshold = 10.0f;  // pixels

    // Topmost first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;
    SceneObject* GetSelectedObject() const { return selected_.Get(); }
    void SetSelectedObject(SceneObject* object);
    // Whether some pointer is over an element that takes rays.
    bool IsPointerOverUI(const Vector2& screenPoint) const { return !RaycastAll(screenPoint).empty(); }
    // Processes one event at once (Update does this for the frame's events).
    void ProcessEvent(const InputEvent& event);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct PointerState {
        PointerEvent event;
        bool pressed = false;
        Ref<Component> pressHandler;
        Ref<Component> clickCandidate;
        Ref<Component> dragCandidate;
        Ref<Component> hovered;
    };

    void Press(int id, const Vector2& at);
    void Move(int id, const Vector2& to);
    void Release(int id, const Vector2& at, bool canceled);
    void Scroll(const Vector2& delta);
    void UpdateHover(PointerState& pointer, SceneObject* top);
    SceneObject* TopObject(const Vector2& at) const;

    std::map<int, PointerState> pointers_;
    Ref<SceneObject> selected_;
    Vector2 mousePosition_;
};

}  // namespace Engine
