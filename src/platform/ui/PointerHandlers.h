#pragma once
// Interfaces of components that take pointer input from the event system. The event system looks
// for a handler from the topmost element under the pointer upwards, and calls the first active
// and enabled component that implements the interface.
namespace Engine {

struct PointerEvent;

class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerPress(const PointerEvent& event) = 0;
};

// Sent to the component that took the press, wherever the pointer is released.
class IPointerReleaseHandler {
public:
    virtual ~IPointerReleaseHandler() = default;
    virtual void OnPointerRelease(const PointerEvent& event) = 0;
};

// Press and release on the same handler, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

// A press that moves past the drag threshold becomes a drag; it then makes no click.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

// The selected object (the one typed into) changes.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace Engine
