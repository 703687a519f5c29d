#pragma once
// A named object of the scene: layer, tag, active flags, an ordered list of children it owns, a
// transform (local position, rotation and scale; world values derived) and its components.
// Objects are made with CreateObject / Instantiate and ended with Destroy / DestroyImmediate
// (Runtime.h); hold them through Ref<SceneObject>, never through owning pointers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Runtime;

enum class Space { World = 0, Self = 1 };

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    int layer = 0;  // 0..31
    std::string tag;

    // ---- activity ----
    bool activeSelf() const { return activeSelf_; }
    void SetActive(bool active);
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Destroy() was called on this object or an ancestor and the frame has not ended yet.
    bool IsDestroyPending() const;
    Runtime* GetRuntime() const { return runtime_; }

    // ---- hierarchy ----
    SceneObject* GetParent() const { return parent_; }
    SceneObject* GetRoot();
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    // nullptr when i is out of range.
    SceneObject* GetChild(int i) const;
    // Position among the parent's children (or among the root objects).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // nullptr makes the object a root. worldPositionStays keeps the world placement (as far as the
    // new parent's scale allows; see the .cpp), otherwise the local values are kept.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    // Descendant by a path of child names ("Frame/Leaf"), inactive ones included; nullptr when none.
    SceneObject* Find(std::string_view path) const;
    // True when this object is `other` or lies below it.
    bool IsChildOf(const SceneObject* other) const;

    // ---- local transform ----
    const Vector3& GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 GetLocalEulerAngles() const { return localRotation_.GetEulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    const Vector3& GetLocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // ---- world transform ----
    Vector3 GetPosition() const { return GetLocalToWorldMatrix().GetPosition(); }
    void SetPosition(const Vector3& position);
    // Parent rotations composed with the local rotation (scales, mirrors included, are not part of it).
    const Quaternion& GetRotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 GetEulerAngles() const { return GetRotation().GetEulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // World scale along the object's own axes; negative on mirrored axes. Approximate under
    // rotated non-uniformly scaled parents (the world matrix then has shear).
    Vector3 GetLossyScale() const;
    // Parent's matrix * TRS(local), cached until this object or an ancestor changes.
    const Matrix4x4& GetLocalToWorldMatrix() const;
    const Matrix4x4& GetWorldToLocalMatrix() const;
    // Changes each time the world transform goes out of date after it was last read (a move of
    // the object or an ancestor, a new parent); TransformEpoch changes with any of them. Caches of
    // world values (the ray casts' broad phase) compare them to know what moved.
    std::uint64_t GetTransformVersion() const { return transformVersion_; }
    static std::uint64_t TransformEpoch();

    Vector3 TransformPoint(const Vector3& point) const { return GetLocalToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const { return GetWorldToLocalMatrix().MultiplyPoint3x4(point); }
    // Directions turn with the rotation only (no scale).
    Vector3 TransformDirection(const Vector3& direction) const { return GetRotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    // Vectors go through rotation and scale, without translation.
    Vector3 TransformVector(const Vector3& vector) const { return GetLocalToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(const Vector3& vector) const { return GetWorldToLocalMatrix().MultiplyVector(vector); }

    Vector3 GetForward() const { return GetRotation() * Vector3::forward(); }
    Vector3 GetUp() const { return GetRotation() * Vector3::up(); }
    Vector3 GetRight() const { return GetRotation() * Vector3::right(); }

    // Turns the forward axis towards target (nothing when target is the object's own position).
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const SceneObject& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.GetPosition(), worldUp); }
    // Moves by translation, given in the object's axes (Self, rotation only) or in world axes.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    // Rotates by Euler angles (degrees) about the object's own axes or the world axes.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
    // Turns about a world axis through a world point; position and rotation change together.
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees);

    // ---- components ----
    // Makes a T on this object. Awake runs at once when the object is active in the hierarchy
    // (else at its first activation), then OnEnable when active and enabled. Returns nullptr when
    // the object is being destroyed or the component destroyed itself while waking.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        return static_cast<T*>(AttachComponent(std::move(component)));
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_)
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        return found;
    }
    // Self first, then the descendants depth-first in child order; objects inactive in the
    // hierarchy are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : children_)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Self first, then the ancestors up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* object = this; object; object = object->parent_) {
            if (!includeInactive && !object->activeInHierarchy_) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const SceneObject* object = this; object; object = object->parent_) {
            if (!includeInactive && !object->activeInHierarchy_) continue;
            for (const auto& component : object->components_)
                if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        return found;
    }
    std::vector<Component*> GetAllComponents() const;
    int GetComponentCount() const { return static_cast<int>(components_.size()); }

private:
    friend class Runtime;
    friend class Component;

    SceneObject(std::string objectName, Runtime* runtime);

    Component* AttachComponent(std::unique_ptr<Component> component);
    void MarkDestroyedNow() { MarkDestroyed(); }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& component : components_)
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
    }

    std::vector<std::unique_ptr<SceneObject>>& Siblings();
    const std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    // Marks this object's cached world values, and those of its descendants, out of date.
    void MarkTransformChanged();
    void UpdateWorld() const;
    // Chooses local values that reproduce the world matrix under the current parent.
    void SetLocalFromWorld(const Matrix4x4& world, const Quaternion& worldRotation);

    Runtime* runtime_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object joins the scene
    bool destroyPending_ = false;
    bool destroying_ = false;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable Quaternion worldRotation_;
    // Invariant: an object whose world values are out of date has only such descendants, so
    // marking can stop at the first object already marked.
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    std::uint64_t transformVersion_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace Engine
