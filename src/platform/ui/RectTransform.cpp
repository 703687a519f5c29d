#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace Engine {

namespace {
Matrix4x4 LocalTransform(const SceneObject& object, const Vector2& pivotPosition) {
    return Matrix4x4::TRS(Vector3(pivotPosition.x, pivotPosition.y, 0.0f), object.GetLocalRotation(), object.GetLocalScale());
}

Vector2 ScreenSize() { return {Input::GetScreenWidth(), Input::GetScreenHeight()}; }

// The canvas on this object when it is a root canvas (its rectangle is the scaled screen).
const Canvas* RootCanvasOn(const SceneObject* object) {
    const Canvas* canvas = object ? object->GetComponent<Canvas>() : nullptr;
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}
}  // namespace

void RectTransform::SetAnchoring(const RectAnchoring& a) {
    anchorMin = a.anchorMin;
    anchorMax = a.anchorMax;
    pivot = a.pivot;
    anchoredPosition = a.anchoredPosition;
    sizeDelta = a.sizeDelta;
}

RectTransform* RectTransform::GetParentRectTransform() const {
    const SceneObject* object = GetObject();
    SceneObject* parent = object ? object->GetParent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::GetParentRect() const {
    if (const RectTransform* parent = GetParentRectTransform()) return parent->GetRect();
    const Vector2 screen = ScreenSize();
    return {0.0f, 0.0f, screen.x, screen.y};
}

Rect RectTransform::GetRect() const {
    if (const Canvas* canvas = RootCanvasOn(GetObject())) {
        const float scale = canvas->GetScaleFactor();
        const Vector2 size = ScreenSize() / (scale > 0.0f ? scale : 1.0f);
        return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    }
    return RectLayout::LocalRect(GetParentRect(), GetAnchoring());
}

void RectTransform::SetSize(const Vector2& size) {
    sizeDelta += size - GetRect().size();
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Matrix4x4 RectTransform::GetLocalToScreenMatrix() const {
    const SceneObject* object = GetObject();
    if (!object) return Matrix4x4::Identity();
    if (const Canvas* canvas = RootCanvasOn(object)) {
        const float scale = canvas->GetScaleFactor();
        const Vector2 screen = ScreenSize();
        return Matrix4x4::Translate(Vector3(screen.x * pivot.x, screen.y * pivot.y, 0.0f)) *
               Matrix4x4::Scale(Vector3(scale, scale, 1.0f));
    }
    const RectTransform* parent = GetParentRectTransform();
    const Rect parentRect = GetParentRect();
    const Vector2 pivotPosition = RectLayout::PivotInParent(parentRect, GetAnchoring());
    const Matrix4x4 parentMatrix = parent ? parent->GetLocalToScreenMatrix() : Matrix4x4::Identity();
    return parentMatrix * LocalTransform(*object, pivotPosition);
}

void RectTransform::GetScreenCorners(Vector2 corners[4]) const {
    const Rect r = GetRect();
    const Matrix4x4 m = GetLocalToScreenMatrix();
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) corners[i] = Vector2(m.MultiplyPoint3x4(Vector3(local[i])));
}

Rect RectTransform::GetScreenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    Vector2 low = c[0], high = c[0];
    for (int i = 1; i < 4; ++i) {
        low = Vector2::Min(low, c[i]);
        high = Vector2::Max(high, c[i]);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

Vector2 RectTransform::ScreenToLocal(const Vector2& screenPoint) const {
    return Vector2(GetLocalToScreenMatrix().Inverse().MultiplyPoint3x4(Vector3(screenPoint)));
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    return GetRect().Contains(ScreenToLocal(screenPoint), true);
}

}  // namespace Engine
