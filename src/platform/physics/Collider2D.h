#pragma once
// Flat shapes for overlaps in the plane (x, y) of the world: the interface and other flat content
// that only meet side by side. A 2D collider counts while it is enabled and its object active in
// the hierarchy. Ray casts do not see them; triggers do (TriggerContacts.h).
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace Engine {

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A trigger reports the 2D colliders that enter and leave its area.
    bool isTrigger = false;

    // The corners of the shape in the world's (x, y) plane, in order round the shape (convex).
    virtual std::vector<Vector2> WorldCorners() const = 0;

    // Every 2D collider that counts now, in no particular order.
    static const std::vector<Collider2D*>& All();

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other) : Component(other), isTrigger(other.isTrigger) {}

    void OnEnable() final;
    void OnDisable() final;

private:
    bool registered_ = false;
};

// A rectangle of the object's local (x, y) plane, by offset and size, taken to the world through
// the object's transform (its z is dropped).
class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    Vector2 offset;
    Vector2 size = Vector2(1.0f, 1.0f);

    std::vector<Vector2> WorldCorners() const override;
};

}  // namespace Engine
