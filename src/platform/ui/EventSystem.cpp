#include "platform/ui/EventSystem.h"

#include "platform/core/StaticState.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIRaycaster.h"

namespace Engine {

Ref<EventSystem> EventSystem::current;

namespace {
const bool registered = StaticState::Register([] { EventSystem::current = nullptr; });

// The first active and enabled component implementing H on `from` or above it.
template <class H>
Component* FindHandler(SceneObject* from) {
    for (SceneObject* object = from; object; object = object->GetParent()) {
        for (Component* component : object->GetAllComponents())
            if (dynamic_cast<H*>(component) && component->isActiveAndEnabled()) return component;
    }
    return nullptr;
}

template <class H>
H* As(const Ref<Component>& ref) {
    Component* component = ref.Get();
    return component && component->isActiveAndEnabled() ? dynamic_cast<H*>(component) : nullptr;
}
}  // namespace

void EventSystem::OnEnable() {
    (void)registered;
    current = this;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    return UIRaycaster::RaycastAll(screenPoint);
}

SceneObject* EventSystem::TopObject(const Vector2& at) const {
    const std::vector<RaycastResult> hits = RaycastAll(at);
    return hits.empty() ? nullptr : hits.front().object.Get();
}

void EventSystem::SetSelectedObject(SceneObject* object) {
    if (selected_.Get() == object) return;
    SceneObject* previous = selected_.Get();
    selected_ = object;
    if (previous)
        for (ISelectHandler* handler : previous->GetComponents<ISelectHandler>()) handler->OnDeselect();
    if (object)
        for (ISelectHandler* handler : object->GetComponents<ISelectHandler>()) handler->OnSelect();
}

void EventSystem::Update() {
    Canvas::ForceUpdateCanvases();
    // A copy: handlers may change the scene, not the frame's input.
    const std::vector<InputEvent> events = Input::GetFrameEvents();
    for (const InputEvent& event : events) ProcessEvent(event);
}

void EventSystem::ProcessEvent(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::PointerDown:
            mousePosition_ = event.position;
            Press(PointerEvent::kMouseId, event.position);
            break;
        case InputEventType::PointerMove:
            mousePosition_ = event.position;
            Move(PointerEvent::kMouseId, event.position);
            break;
        case InputEventType::PointerUp:
            mousePosition_ = event.position;
            Release(PointerEvent::kMouseId, event.position, false);
            break;
        case InputEventType::TouchBegan: Press(event.touchId, event.position); break;
        case InputEventType::TouchMoved: Move(event.touchId, event.position); break;
        case InputEventType::TouchEnded: Release(event.touchId, event.position, false); break;
        case InputEventType::TouchCanceled: Release(event.touchId, event.position, true); break;
        case InputEventType::Scroll: Scroll(event.delta); break;
        default: break;
    }
}

void EventSystem::UpdateHover(PointerState& pointer, SceneObject* top) {
    Component* now = top ? FindHandler<IPointerEnterHandler>(top) : nullptr;
    if (pointer.hovered.Get() == now) return;
    if (auto* exit = As<IPointerExitHandler>(pointer.hovered)) exit->OnPointerExit(pointer.event);
    pointer.hovered = now;
    if (auto* enter = As<IPointerEnterHandler>(pointer.hovered)) enter->OnPointerEnter(pointer.event);
}

void EventSystem::Press(int id, const Vector2& at) {
    PointerState& pointer = pointers_[id];
    pointer.event.pointerId = id;
    pointer.event.delta = {};
    pointer.event.position = at;
    pointer.event.pressPosition = at;
    pointer.event.dragging = false;
    pointer.pressed = true;

    SceneObject* top = TopObject(at);
    UpdateHover(pointer, top);
    Component* press = top ? FindHandler<IPointerPressHandler>(top) : nullptr;
    pointer.pressHandler = press;
    pointer.clickCandidate = top ? FindHandler<IPointerClickHandler>(top) : nullptr;
    pointer.dragCandidate = top ? FindHandler<IDragHandler>(top) : nullptr;
    // The object that takes the press: its press handler's, else its click handler's.
    Component* taker = press ? press : pointer.clickCandidate.Get();
    pointer.event.pressObject = taker ? taker->GetObject() : nullptr;

    SetSelectedObject(pointer.event.pressObject.Get());
    if (auto* handler = As<IPointerPressHandler>(pointer.pressHandler)) handler->OnPointerPress(pointer.event);
}

void EventSystem::Move(int id, const Vector2& to) {
    PointerState& pointer = pointers_[id];
    pointer.event.pointerId = id;
    pointer.event.delta = to - pointer.event.position;
    pointer.event.position = to;
    if (id == PointerEvent::kMouseId || pointer.pressed) UpdateHover(pointer, TopObject(to));
    if (!pointer.pressed) return;
    if (!pointer.event.dragging && pointer.dragCandidate &&
        Vector2::Distance(to, pointer.event.pressPosition) >= dragThreshold) {
        pointer.event.dragging = true;
        pointer.clickCandidate = nullptr;
        if (auto* drag = As<IDragHandler>(pointer.dragCandidate)) drag->OnBeginDrag(pointer.event);
    }
    if (pointer.event.dragging)
        if (auto* drag = As<IDragHandler>(pointer.dragCandidate)) drag->OnDrag(pointer.event);
}

void EventSystem::Release(int id, const Vector2& at, bool canceled) {
    auto found = pointers_.find(id);
    if (found == pointers_.end() || !found->second.pressed) return;
    PointerState& pointer = found->second;
    pointer.event.delta = at - pointer.event.position;
    pointer.event.position = at;
    pointer.pressed = false;

    if (auto* release = As<IPointerReleaseHandler>(pointer.pressHandler)) release->OnPointerRelease(pointer.event);
    SceneObject* top = TopObject(at);
    if (!canceled && !pointer.event.dragging && pointer.clickCandidate) {
        Component* click = top ? FindHandler<IPointerClickHandler>(top) : nullptr;
        if (click && click == pointer.clickCandidate.Get())
            if (auto* handler = As<IPointerClickHandler>(pointer.clickCandidate)) handler->OnPointerClick(pointer.event);
    }
    if (pointer.event.dragging)
        if (auto* drag = As<IDragHandler>(pointer.dragCandidate)) drag->OnEndDrag(pointer.event);
    pointer.event.dragging = false;
    pointer.pressHandler = nullptr;
    pointer.clickCandidate = nullptr;
    pointer.dragCandidate = nullptr;
    if (id != PointerEvent::kMouseId) {
        UpdateHover(pointer, nullptr);  // a lifted finger is over nothing
        pointers_.erase(found);
    } else {
        UpdateHover(pointer, top);
    }
}

void EventSystem::Scroll(const Vector2& delta) {
    SceneObject* top = TopObject(mousePosition_);
    Component* handler = top ? FindHandler<IScrollHandler>(top) : nullptr;
    if (auto* scroll = dynamic_cast<IScrollHandler*>(handler)) {
        PointerEvent event;
        event.position = mousePosition_;
        event.scrollDelta = delta;
        scroll->OnScroll(event);
    }
}

}  // namespace Engine
