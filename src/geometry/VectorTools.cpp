#include "geometry/VectorTools.h"

#include <limits>

namespace Quorvel::Tools {

namespace {

using Engine::Vector3;

constexpr Vector3 kAll{1.0f, 1.0f, 1.0f};

template <class Operation>
Vector3 PerSelected(const Vector3& a, const Vector3& b, const Vector3& mask, Operation operation) {
    Vector3 result = a;
    for (int i = 0; i < 3; ++i)
        if (mask[i] == 1.0f) result[i] = operation(a[i], b[i]);
    return result;
}

}  // namespace

Vector3 VectorTools::SignComponents(const Vector3& base, const Vector3& sign) { return Vector3::Scale(base, sign); }

Vector3 VectorTools::SignComponents(const Vector3& base, const Vector3& sign, const Vector3& mask) {
    return PerSelected(base, sign, mask, [](float value, float s) { return value * (s >= 0.0f ? 1.0f : -1.0f); });
}

Vector3 VectorTools::MultiplyComponents(const Vector3& a, const Vector3& b) { return MultiplyComponents(a, b, kAll); }

Vector3 VectorTools::MultiplyComponents(const Vector3& a, const Vector3& b, const Vector3& mask) {
    return PerSelected(a, b, mask, [](float x, float y) { return x * y; });
}

Vector3 VectorTools::AddComponents(const Vector3& a, const Vector3& b) { return AddComponents(a, b, kAll); }

Vector3 VectorTools::AddComponents(const Vector3& a, const Vector3& b, const Vector3& mask) {
    return PerSelected(a, b, mask, [](float x, float y) { return x + y; });
}

Vector3 VectorTools::SubstractComponents(const Vector3& a, const Vector3& b) { return SubstractComponents(a, b, kAll); }

Vector3 VectorTools::SubstractComponents(const Vector3& a, const Vector3& b, const Vector3& mask) {
    return PerSelected(a, b, mask, [](float x, float y) { return x - y; });
}

Vector3 VectorTools::DivideComponents(const Vector3& a, const Vector3& b) { return DivideComponents(a, b, kAll); }

Vector3 VectorTools::DivideComponents(const Vector3& a, const Vector3& b, const Vector3& mask) {
    return PerSelected(a, b, mask, [](float x, float y) { return x / y; });
}

Vector3 VectorTools::ComponentsNotZero(const Vector3& a) {
    return {a.x == 0.0f ? 0.0f : 1.0f, a.y == 0.0f ? 0.0f : 1.0f, a.z == 0.0f ? 0.0f : 1.0f};
}

Vector3 VectorTools::ApplyMask(const Vector3& baseValue, const Vector3& newValue, const Vector3& newValueMask) {
    return PerSelected(baseValue, newValue, newValueMask, [](float, float replacement) { return replacement; });
}

Vector3 VectorTools::Validate(const Vector3& baseValue, const Vector3& fallback) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Vector3 result = baseValue;
    for (int i = 0; i < 3; ++i)
        if (baseValue[i] == kInfinity) result[i] = fallback[i];
    return result;
}

}  // namespace Quorvel::Tools
