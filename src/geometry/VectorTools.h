#pragma once
// Component-wise operations on three-component vectors. A mask component selects its axis only
// when it equals exactly 1; unselected components keep the first operand's value.
#include "platform/math/Vector3.h"

namespace Quorvel::Tools {

class VectorTools {
public:
    using Vector3 = Engine::Vector3;

    // base[i] * sign[i]: the value of sign, not only its sign.
    static Vector3 SignComponents(const Vector3& base, const Vector3& sign);
    // Where selected: base[i] * (+1 when sign[i] >= 0, else -1).
    static Vector3 SignComponents(const Vector3& base, const Vector3& sign, const Vector3& mask);
    static Vector3 MultiplyComponents(const Vector3& a, const Vector3& b);
    static Vector3 MultiplyComponents(const Vector3& a, const Vector3& b, const Vector3& mask);
    static Vector3 AddComponents(const Vector3& a, const Vector3& b);
    static Vector3 AddComponents(const Vector3& a, const Vector3& b, const Vector3& mask);
    static Vector3 SubstractComponents(const Vector3& a, const Vector3& b);
    static Vector3 SubstractComponents(const Vector3& a, const Vector3& b, const Vector3& mask);
    static Vector3 DivideComponents(const Vector3& a, const Vector3& b);
    static Vector3 DivideComponents(const Vector3& a, const Vector3& b, const Vector3& mask);
    // 0 where a[i] is 0, else 1.
    static Vector3 ComponentsNotZero(const Vector3& a);
    // newValue[i] where the mask selects it, else baseValue[i].
    static Vector3 ApplyMask(const Vector3& baseValue, const Vector3& newValue, const Vector3& newValueMask);
    // fallback[i] where baseValue[i] is positive infinity, else baseValue[i].
    static Vector3 Validate(const Vector3& baseValue, const Vector3& fallback);
};

}  // namespace Quorvel::Tools
