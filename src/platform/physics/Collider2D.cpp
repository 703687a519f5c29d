#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/math/Vector3.h"

namespace Engine {

namespace {
std::vector<Collider2D*>& Registered() {
    static std::vector<Collider2D*> registered;
    return registered;
}
void Remove(Collider2D* collider) {
    auto& all = Registered();
    all.erase(std::remove(all.begin(), all.end(), collider), all.end());
}
}  // namespace

Collider2D::~Collider2D() {
    if (registered_) Remove(this);
}

const std::vector<Collider2D*>& Collider2D::All() { return Registered(); }

void Collider2D::OnEnable() {
    if (registered_) return;
    Registered().push_back(this);
    registered_ = true;
}

void Collider2D::OnDisable() {
    if (!registered_) return;
    Remove(this);
    registered_ = false;
}

std::vector<Vector2> BoxCollider2D::WorldCorners() const {
    const SceneObject* object = GetObject();
    if (!object) return {};
    const Vector2 half(size.x * 0.5f, size.y * 0.5f);
    const Vector2 local[4] = {{offset.x - half.x, offset.y - half.y}, {offset.x + half.x, offset.y - half.y},
                              {offset.x + half.x, offset.y + half.y}, {offset.x - half.x, offset.y + half.y}};
    std::vector<Vector2> corners;
    for (const Vector2& corner : local) {
        const Vector3 world = object->TransformPoint(Vector3(corner.x, corner.y, 0.0f));
        corners.emplace_back(world.x, world.y);
    }
    return corners;
}

}  // namespace Engine
