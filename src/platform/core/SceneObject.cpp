#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace Engine {

SceneObject::SceneObject(std::string objectName, Runtime* runtime) : Object(std::move(objectName)), runtime_(runtime) {}

SceneObject::~SceneObject() {
    // Children first: everything below is gone before this object's own components.
    children_.clear();
    components_.clear();
}

// ---- activity ----

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_->RefreshActivation(this);
}

bool SceneObject::IsDestroyPending() const {
    if (runtime_->pendingObjectDestroys_ == 0) return false;
    for (const SceneObject* object = this; object; object = object->parent_)
        if (object->destroyPending_) return true;
    return false;
}

// ---- hierarchy ----

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() { return parent_ ? parent_->children_ : runtime_->roots_; }

const std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    return parent_ ? parent_->children_ : runtime_->roots_;
}

SceneObject* SceneObject::GetRoot() {
    SceneObject* object = this;
    while (object->parent_) object = object->parent_;
    return object;
}

SceneObject* SceneObject::GetChild(int i) const {
    if (i < 0 || i >= GetChildCount()) return nullptr;
    return children_[static_cast<size_t>(i)].get();
}

int SceneObject::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const int current = GetSiblingIndex();
    if (current < 0) return;
    const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current) return;
    const auto begin = siblings.begin();
    if (target < current)
        std::rotate(begin + target, begin + current, begin + current + 1);
    else
        std::rotate(begin + current, begin + current + 1, begin + target + 1);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (destroying_ || (newParent && newParent->destroying_)) {
        Log::Error("SetParent: " + name + " or its new parent is being destroyed");
        return;
    }
    if (newParent && newParent->runtime_ != runtime_) {
        Log::Error("SetParent: " + newParent->name + " belongs to another scene");
        return;
    }
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: " + name + " cannot become a child of itself or of its own descendant " + newParent->name);
        return;
    }
    Matrix4x4 world;
    Quaternion worldRotation;
    if (worldPositionStays) {
        world = GetLocalToWorldMatrix();
        worldRotation = GetRotation();
    }
    auto& oldSiblings = Siblings();
    const auto it = std::find_if(oldSiblings.begin(), oldSiblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == oldSiblings.end()) {
        Log::Error("SetParent: " + name + " is not part of the scene");
        return;
    }
    std::unique_ptr<SceneObject> self = std::move(*it);
    oldSiblings.erase(it);
    parent_ = newParent;
    Siblings().push_back(std::move(self));
    if (worldPositionStays)
        SetLocalFromWorld(world, worldRotation);
    else
        MarkTransformChanged();
    runtime_->RefreshActivation(this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const SceneObject* current = this;
    while (true) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) return const_cast<SceneObject*>(current);
        path.remove_prefix(slash + 1);
    }
}

bool SceneObject::IsChildOf(const SceneObject* other) const {
    if (!other) return false;
    for (const SceneObject* object = this; object; object = object->parent_)
        if (object == other) return true;
    return false;
}

std::vector<Component*> SceneObject::GetAllComponents() const {
    std::vector<Component*> all;
    all.reserve(components_.size());
    for (const auto& component : components_) all.push_back(component.get());
    return all;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    if (destroying_) {
        Log::Error("AddComponent: " + name + " is being destroyed");
        return nullptr;
    }
    Component* raw = component.get();
    raw->object_ = this;
    raw->name = name;
    components_.push_back(std::move(component));
    runtime_->RegisterComponent(raw);
    const Ref<Component> handle(raw);
    raw->SyncState();
    return handle.Get();
}

// ---- transform ----

namespace {
std::uint64_t transformEpoch = 0;
}

std::uint64_t SceneObject::TransformEpoch() { return transformEpoch; }

void SceneObject::MarkTransformChanged() {
    if (worldDirty_) return;
    worldDirty_ = true;
    inverseDirty_ = true;
    ++transformVersion_;
    ++transformEpoch;
    for (const auto& child : children_) child->MarkTransformChanged();
}

void SceneObject::UpdateWorld() const {
    if (!worldDirty_) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->UpdateWorld();
        localToWorld_ = parent_->localToWorld_ * local;
        worldRotation_ = Quaternion::Normalize(parent_->worldRotation_ * localRotation_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
}

const Matrix4x4& SceneObject::GetLocalToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

const Matrix4x4& SceneObject::GetWorldToLocalMatrix() const {
    UpdateWorld();
    if (inverseDirty_) {
        worldToLocal_ = localToWorld_.Inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

const Quaternion& SceneObject::GetRotation() const {
    UpdateWorld();
    return worldRotation_;
}

void SceneObject::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkTransformChanged();
}

void SceneObject::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = Quaternion::Normalize(rotation);
    MarkTransformChanged();
}

void SceneObject::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkTransformChanged();
}

void SceneObject::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition_ = position;
    localRotation_ = Quaternion::Normalize(rotation);
    MarkTransformChanged();
}

void SceneObject::SetPosition(const Vector3& position) {
    localPosition_ = parent_ ? parent_->GetWorldToLocalMatrix().MultiplyPoint3x4(position) : position;
    MarkTransformChanged();
}

void SceneObject::SetRotation(const Quaternion& rotation) {
    localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->GetRotation()) * rotation : rotation);
    MarkTransformChanged();
}

void SceneObject::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 SceneObject::GetLossyScale() const {
    // The world axes seen from the world rotation: their own components are the scales.
    const Matrix4x4& world = GetLocalToWorldMatrix();
    const Quaternion inverse = Quaternion::Inverse(GetRotation());
    const Vector4 c0 = world.GetColumn(0), c1 = world.GetColumn(1), c2 = world.GetColumn(2);
    return {(inverse * Vector3(c0.x, c0.y, c0.z)).x, (inverse * Vector3(c1.x, c1.y, c1.z)).y,
            (inverse * Vector3(c2.x, c2.y, c2.z)).z};
}

Vector3 SceneObject::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(GetRotation()) * direction;
}

void SceneObject::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - GetPosition();
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void SceneObject::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(GetPosition() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void SceneObject::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * GetRotation());
}

void SceneObject::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(angleDegrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * GetRotation());
}

void SceneObject::RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees) {
    const Quaternion turn = Quaternion::AngleAxis(angleDegrees, axis);
    const Vector3 position = point + turn * (GetPosition() - point);
    const Quaternion rotation = turn * GetRotation();
    SetPosition(position);
    SetRotation(rotation);
}

void SceneObject::SetLocalFromWorld(const Matrix4x4& world, const Quaternion& worldRotation) {
    const Matrix4x4 local = parent_ ? parent_->GetWorldToLocalMatrix() * world : world;
    localPosition_ = local.GetPosition();
    const Quaternion parentRotation = parent_ ? parent_->GetRotation() : Quaternion::Identity();
    const Vector4 k0 = local.GetColumn(0), k1 = local.GetColumn(1), k2 = local.GetColumn(2);
    const Vector3 columns[3] = {{k0.x, k0.y, k0.z}, {k1.x, k1.y, k1.z}, {k2.x, k2.y, k2.z}};

    // First choice: the rotation that keeps the world rotation reading, with the scales along its
    // axes. Exact whenever the new local axes line up with that rotation's axes.
    const Quaternion guess = Quaternion::Normalize(Quaternion::Inverse(parentRotation) * worldRotation);
    const Quaternion unguess = Quaternion::Inverse(guess);
    const Vector3 seen[3] = {unguess * columns[0], unguess * columns[1], unguess * columns[2]};
    const Vector3 guessScale(seen[0].x, seen[1].y, seen[2].z);
    const float onAxis = std::fabs(seen[0].x) + std::fabs(seen[1].y) + std::fabs(seen[2].z);
    const float offAxis = std::fabs(seen[0].y) + std::fabs(seen[0].z) + std::fabs(seen[1].x) + std::fabs(seen[1].z) +
                          std::fabs(seen[2].x) + std::fabs(seen[2].y);
    localRotation_ = guess;
    localScale_ = guessScale;

    if (offAxis > 1e-4f * std::max(onAxis, 1e-12f)) {
        // Under a mirroring parent the world rotation reading does not describe the axes any more.
        // When the local axes are still perpendicular (no shear), rotation and signed scales can
        // rebuild the matrix exactly: mirror the axis the first choice already saw mirrored.
        const float lengths[3] = {columns[0].Magnitude(), columns[1].Magnitude(), columns[2].Magnitude()};
        bool perpendicular = lengths[0] > 1e-12f && lengths[1] > 1e-12f && lengths[2] > 1e-12f;
        for (int a = 0; perpendicular && a < 3; ++a) {
            const int b = (a + 1) % 3;
            perpendicular = std::fabs(Vector3::Dot(columns[a], columns[b])) <= 1e-4f * lengths[a] * lengths[b];
        }
        if (perpendicular) {
            float scale[3] = {lengths[0], lengths[1], lengths[2]};
            if (Vector3::Dot(Vector3::Cross(columns[0], columns[1]), columns[2]) < 0.0f) {
                int mirrored = 0;
                for (int a = 1; a < 3; ++a)
                    if (guessScale[a] < guessScale[mirrored]) mirrored = a;
                scale[mirrored] = -scale[mirrored];
            }
            localRotation_ = Quaternion::Normalize(
                Quaternion::FromAxes(columns[0] / scale[0], columns[1] / scale[1], columns[2] / scale[2]));
            localScale_ = Vector3(scale[0], scale[1], scale[2]);
        }
        // Otherwise the matrix has shear no local transform can hold; the first choice is the
        // nearest reading.
    }
    MarkTransformChanged();
}

}  // namespace Engine
