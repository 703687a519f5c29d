#include "platform/physics/Collider.h"

#include "platform/physics/ColliderRegistry.h"

namespace Engine {

Collider::~Collider() { ColliderRegistry::Remove(this); }

void Collider::OnEnable() { ColliderRegistry::Add(this); }

void Collider::OnDisable() { ColliderRegistry::Remove(this); }

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    Ray unitRay;
    unitRay.origin = ray.origin;
    unitRay.direction = ray.direction.Normalized();
    LocalHit local;
    if (!CastUnit(unitRay, maxDistance, local)) return std::nullopt;
    return MakeHit(unitRay, local);
}

bool Collider::CastUnit(const Ray& unitRay, float maxDistance, LocalHit& hit) const {
    const SceneObject* object = GetObject();
    if (!object || !(maxDistance >= 0.0f)) return false;
    // A unit world step maps to localDirection, so the local parameter is the world distance.
    const Matrix4x4& worldToLocal = object->GetWorldToLocalMatrix();
    const Vector3 localDirection = worldToLocal.MultiplyVector(unitRay.direction);
    if (localDirection.SqrMagnitude() == 0.0f) return false;  // no direction, or no inverse
    return RaycastLocal(worldToLocal.MultiplyPoint3x4(unitRay.origin), localDirection, maxDistance, hit);
}

RaycastHit Collider::MakeHit(const Ray& unitRay, const LocalHit& local) const {
    // Normals are covectors: they go to world space through the transpose of the inverse.
    const Matrix4x4& worldToLocal = GetObject()->GetWorldToLocalMatrix();
    Vector3 normal = worldToLocal.Transpose().MultiplyVector(local.normal).Normalized();
    if (Vector3::Dot(normal, unitRay.direction) > 0.0f) normal = -normal;

    RaycastHit hit;
    hit.collider = const_cast<Collider*>(this);
    hit.object = GetObject();
    hit.distance = local.distance;
    hit.point = unitRay.GetPoint(local.distance);
    hit.normal = normal;
    hit.triangleIndex = local.triangleIndex;
    return hit;
}

}  // namespace Engine
