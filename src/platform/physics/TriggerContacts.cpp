/*
 * Finds which trigger colliders overlap which others and tells listeners only about the changes.
 * Each pass collects the current pairs, in 3D by separating axes on boxes taken through world
 * matrices and in 2D on world corners, and Report compares them with the pairs remembered in the
 * static State. EnsureInstalled ties that state to one runtime and hooks Update into its frames.
 * Pairs and listeners are held as handles, because listener code may destroy objects in the middle
 * of a pass.
 */
#include "platform/physics/TriggerContacts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/MeshCollider.h"

namespace Engine {

namespace {

// A box through a world matrix: centre and three half-edge vectors (not perpendicular under a
// sheared parent, which the separating-axis test below allows for).
struct Volume {
    Vector3 center;
    std::array<Vector3, 3> axes;
};

std::optional<Volume> WorldVolume(const Collider& collider) {
    const SceneObject* object = collider.GetObject();
    if (!object) return std::nullopt;
    // A collider without a local box can still take part through its mesh's bounds; with neither,
    // or without an object, it has no volume and is left out.
    std::optional<Bounds> local = collider.GetLocalBounds();
    if (!local) {
        const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider);
        const auto mesh = meshCollider ? meshCollider->GetSharedMesh() : nullptr;
        if (!mesh) return std::nullopt;
        local = mesh->GetBounds();
    }
    const Matrix4x4& m = object->GetLocalToWorldMatrix();
    Volume volume;
    // The centre is transformed as a point, translation included, the half extents as vectors
    // without it, so the axes carry only rotation, scale and shear.
    volume.center = m.MultiplyPoint3x4(local->center);
    volume.axes = {m.MultiplyVector(Vector3(local->extents.x, 0, 0)), m.MultiplyVector(Vector3(0, local->extents.y, 0)),
                   m.MultiplyVector(Vector3(0, 0, local->extents.z))};
    return volume;
}

// Half the length of the volume's projection on the axis. The farthest corner takes each half edge
// with whichever sign adds to the reach, hence the absolute values. The axis must be unit length
// for the result to be a world distance.
float Radius(const Volume& volume, const Vector3& axis) {
    float r = 0.0f;
    for (const Vector3& a : volume.axes) r += std::fabs(Vector3::Dot(a, axis));
    return r;
}

// Separating axes of two parallelepipeds: the face normals of each and the crosses of their edges.
bool VolumesOverlap(const Volume& a, const Volume& b) {
    // Gives 18 candidates: three face normals from each volume, nine edge crosses and the three
    // world axes. One separating axis is enough to prove the volumes apart.
    std::vector<Vector3> candidates;
    for (const Volume* v : {&a, &b})
        for (int i = 0; i < 3; ++i) candidates.push_back(Vector3::Cross(v->axes[i], v->axes[(i + 1) % 3]));
    for (const Vector3& p : a.axes)
        for (const Vector3& q : b.axes) candidates.push_back(Vector3::Cross(p, q));
    // Edges that are flat against each other give no axis; a box with no extent at all still
    // needs one, so the world axes are tried too.
    candidates.insert(candidates.end(), {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)});
    const Vector3 between = b.center - a.center;
    for (const Vector3& axis : candidates) {
        const float length = axis.Magnitude();
        // Parallel edges have a cross product near zero, which has no usable direction and would
        // spoil the division below.
        if (!(length > 1e-12f)) continue;
        const Vector3 unit = axis / length;
        // Two cubes with half edges of 1 and centres 2 apart along x give 2 against 1 + 1 plus the
        // slack, so they touch and count as overlapping; at 3 apart this axis separates them.
        if (std::fabs(Vector3::Dot(between, unit)) > Radius(a, unit) + Radius(b, unit) + 1e-6f) return false;
    }
    return true;
}

// Separating axes of two convex polygons: the normals of their edges (and the world axes, for
// shapes with no extent).
bool PolygonsOverlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    if (a.empty() || b.empty()) return false;
    std::vector<Vector2> axes = {Vector2(1, 0), Vector2(0, 1)};
    for (const auto* polygon : {&a, &b})
        for (std::size_t i = 0; i < polygon->size(); ++i) {
            const Vector2 edge = (*polygon)[(i + 1) % polygon->size()] - (*polygon)[i];
            axes.emplace_back(-edge.y, edge.x);
        }
    for (const Vector2& axis : axes) {
        if (!(Vector2::Dot(axis, axis) > 1e-12f)) continue;
        float minA = INFINITY, maxA = -INFINITY, minB = INFINITY, maxB = -INFINITY;
        for (const Vector2& p : a) {
            const float d = Vector2::Dot(p, axis);
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        for (const Vector2& p : b) {
            const float d = Vector2::Dot(p, axis);
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        // The axes are not normalised here, so projections grow with edge length and the slack
        // must grow too: an edge of length 100 gets 1e-4.
        const float slack = 1e-6f * std::sqrt(Vector2::Dot(axis, axis));
        if (maxA < minB - slack || maxB < minA - slack) return false;
    }
    return true;
}

// An ordered pair: the listeners on the trigger's object are the ones told about the other
// collider. It outlives the pass that found it, so either side may be gone when it is next read.
template <class C>
struct Contact {
    Ref<C> trigger;
    Ref<C> other;
};

struct State {
    std::uint64_t runtime = 0;  // serial of the runtime the pass is installed in
    std::vector<Contact<Collider>> contacts3D;
    std::vector<Contact<Collider2D>> contacts2D;
};

State& Current() {
    static State state;
    return state;
}

const bool kStaticsRegistered = StaticState::Register([] { Current() = State(); });

// Listeners may destroy anything, the colliders included: everything is held by handle.
template <class Listener, class C, class Call>
void Tell(const Ref<C>& trigger, const Ref<C>& other, Call call) {
    SceneObject* object = trigger ? trigger->GetObject() : nullptr;
    if (!object) return;
    // Gathered as handles before the first call, so a component destroyed by an earlier listener
    // reads as null below.
    std::vector<Ref<Component>> listeners;
    for (Component* component : object->GetComponents<Component>())
        if (dynamic_cast<Listener*>(component)) listeners.emplace_back(component);
    for (const auto& listener : listeners) {
        Component* component = listener.Get();
        C* collider = other.Get();
        // Checked anew for each listener, since the one before may have destroyed the other
        // collider or disabled this component.
        if (!component || !collider || !component->IsEnabled()) continue;
        call(*dynamic_cast<Listener*>(component), *collider);
    }
}

template <class C>
bool SameObject(const C& a, const C& b) {
    return a.GetObject() == b.GetObject();
}

// The world box round a volume, for the quick rejection of pairs far apart.
struct Placed {
    Collider* collider;
    Volume volume;
    Vector3 low, high;
};

// The reach along a world axis sums the absolute components of the half edges: (1,1,0), (-1,1,0)
// and (0,0,1) reach 2, 2 and 1.
Placed Place(Collider* collider, const Volume& volume) {
    const Vector3 reach(std::fabs(volume.axes[0].x) + std::fabs(volume.axes[1].x) + std::fabs(volume.axes[2].x),
                        std::fabs(volume.axes[0].y) + std::fabs(volume.axes[1].y) + std::fabs(volume.axes[2].y),
                        std::fabs(volume.axes[0].z) + std::fabs(volume.axes[1].z) + std::fabs(volume.axes[2].z));
    return {collider, volume, volume.center - reach, volume.center + reach};
}

// Inclusive comparisons let boxes that merely touch through to the exact test.
bool BoxesMeet(const Placed& a, const Placed& b) {
    return a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y && b.low.y <= a.high.y && a.low.z <= b.high.z &&
           b.low.z <= a.high.z;
}

// The pairs overlapping now, from the colliders that count; each volume is placed once a pass.
std::vector<Contact<Collider>> Overlapping3D() {
    std::vector<Contact<Collider>> now;
    const std::vector<Collider*>& all = ColliderRegistry::All();
    // Without a trigger there can be no pair, so no volume is worked out. The empty result still
    // lets Report send exits for pairs remembered from before.
    if (std::none_of(all.begin(), all.end(), [](const Collider* c) { return c->isTrigger; })) return now;
    std::vector<Placed> placed;
    placed.reserve(all.size());
    for (Collider* collider : all)
        if (const auto volume = WorldVolume(*collider)) placed.push_back(Place(collider, *volume));
    for (const Placed& trigger : placed) {
        if (!trigger.collider->isTrigger) continue;
        for (const Placed& other : placed) {
            // Two overlapping triggers on different objects give two contacts, one from each side,
            // so both objects' listeners are told.
            if (other.collider == trigger.collider || SameObject(*trigger.collider, *other.collider)) continue;
            if (BoxesMeet(trigger, other) && VolumesOverlap(trigger.volume, other.volume)) now.push_back({trigger.collider, other.collider});
        }
    }
    return now;
}

std::vector<Contact<Collider2D>> Overlapping2D() {
    std::vector<Contact<Collider2D>> now;
    const std::vector<Collider2D*> all = Collider2D::All();
    for (Collider2D* trigger : all) {
        if (!trigger->isTrigger) continue;
        // The trigger's corners serve the whole inner loop, while the other collider's are worked
        // out for each pair.
        const auto corners = trigger->WorldCorners();
        for (Collider2D* other : all)
            if (other != trigger && !SameObject(*trigger, *other) && PolygonsOverlap(corners, other->WorldCorners()))
                now.push_back({trigger, other});
    }
    return now;
}

// Order counts: a trigger paired with another is not the same contact as the reverse.
template <class C>
bool Holds(const std::vector<Contact<C>>& contacts, const Contact<C>& contact) {
    return std::any_of(contacts.begin(), contacts.end(), [&](const Contact<C>& c) {
        return c.trigger.Get() == contact.trigger.Get() && c.other.Get() == contact.other.Get();
    });
}

// Replaces the remembered pairs by those of now, then tells what changed: exits first.
template <class C, class Exit, class Enter>
void Report(std::vector<Contact<C>>& remembered, std::vector<Contact<C>> now, Exit exit, Enter enter) {
    // The new pairs are stored before any listener runs, so a pass started from within a listener
    // compares against them. Both lists walked below are local, out of reach of such a pass.
    const std::vector<Contact<C>> before = std::exchange(remembered, now);
    // If A touched B and C before and touches C and D now, B gets an exit, D an enter, and C
    // nothing.
    for (const auto& contact : before)
        if (contact.trigger && contact.other && !Holds(now, contact)) exit(contact.trigger, contact.other);
    for (const auto& contact : now)
        if (contact.trigger && contact.other && !Holds(before, contact)) enter(contact.trigger, contact.other);
}

}  // namespace

void TriggerContacts::EnsureInstalled() {
    (void)kStaticsRegistered;
    Runtime* runtime = Runtime::Current();
    // A matching serial means the hook is already in place. For another runtime the old pairs are
    // dropped without exits.
    if (!runtime || Current().runtime == runtime->GetSerial()) return;
    Current() = State();
    // Set after the reset, which zeroes it; otherwise later calls would add the hook again.
    Current().runtime = runtime->GetSerial();
    runtime->AddFrameHook(FramePhase::BeforeUpdate, [] { Update(); });
}

void TriggerContacts::Update() {
    using R3 = Ref<Collider>;
    using R2 = Ref<Collider2D>;
    State& state = Current();
    Report(
        state.contacts3D, Overlapping3D(),
        [](const R3& trigger, const R3& other) {
            Tell<ITriggerListener>(trigger, other, [](ITriggerListener& l, Collider& o) { l.OnTriggerExit(o); });
        },
        [](const R3& trigger, const R3& other) {
            Tell<ITriggerListener>(trigger, other, [](ITriggerListener& l, Collider& o) { l.OnTriggerEnter(o); });
        });
    // The 2D pairs are collected only after the 3D listeners have run, so they reflect whatever
    // those listeners changed.
    Report(
        state.contacts2D, Overlapping2D(),
        [](const R2& trigger, const R2& other) {
            Tell<ITrigger2DListener>(trigger, other, [](ITrigger2DListener& l, Collider2D& o) { l.OnTriggerExit2D(o); });
        },
        [](const R2& trigger, const R2& other) {
            Tell<ITrigger2DListener>(trigger, other, [](ITrigger2DListener& l, Collider2D& o) { l.OnTriggerEnter2D(o); });
        });
}

bool TriggerContacts::Overlap(const Collider& a, const Collider& b) {
    const auto first = WorldVolume(a), second = WorldVolume(b);
    return first && second && VolumesOverlap(*first, *second);
}

bool TriggerContacts::Overlap(const Collider2D& a, const Collider2D& b) { return PolygonsOverlap(a.WorldCorners(), b.WorldCorners()); }

}  // namespace Engine
