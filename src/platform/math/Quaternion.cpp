#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Degrees into [0, 360); a value that rounds up to 360 as a float becomes 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped + 0.0);  // + 0.0 turns -0 into 0
    return result >= 360.0f ? 0.0f : result;
}

Quaternion FromDoubles(double x, double y, double z, double w) {
    const double mag = std::sqrt(x * x + y * y + z * z + w * w);
    if (mag == 0.0) return Quaternion::Identity();
    return {static_cast<float>(x / mag), static_cast<float>(y / mag), static_cast<float>(z / mag), static_cast<float>(w / mag)};
}

}  // namespace

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = Normalized();
    const double w = std::clamp(static_cast<double>(q.w), -1.0, 1.0);
    const double s = std::sqrt(1.0 - w * w);
    if (s < 1e-7) {
        angleDeg = 0.0f;
        axis = Vector3::right();
        return;
    }
    angleDeg = static_cast<float>(2.0 * std::acos(w) * kRad2Deg);
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

Quaternion Quaternion::FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis) {
    // Matrix element (row, column): the columns are the three axes.
    const double m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
    const double m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
    const double m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
    const double trace = m00 + m11 + m22;
    // Divide by the largest of the four candidates to keep precision for every rotation.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        return FromDoubles((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s);
    }
    if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return FromDoubles(0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return FromDoubles((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s);
    }
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return FromDoubles((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up.Normalized(), f);
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    return FromAxes(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const double fromLen = from.Magnitude(), toLen = to.Magnitude();
    if (fromLen == 0.0 || toLen == 0.0) return Identity();
    const double ax = from.x / fromLen, ay = from.y / fromLen, az = from.z / fromLen;
    const double bx = to.x / toLen, by = to.y / toLen, bz = to.z / toLen;
    const double d = ax * bx + ay * by + az * bz;
    if (1.0 + d < 1e-12) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        double px = 0.0, py = az, pz = -ay;  // from x right()
        if (py * py + pz * pz < 1e-12) {
            px = -az;  // from x up()
            py = 0.0;
            pz = ax;
        }
        return FromDoubles(px, py, pz, 0.0);
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
    return FromDoubles(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx, 1.0 + d);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double dot = Dot(a, b);
    double sign = 1.0;
    if (dot < 0.0) {
        dot = -dot;
        sign = -1.0;
    }
    double wa = 1.0 - t, wb = t;
    // Nearly equal rotations: sin(theta) vanishes, and straight interpolation is exact enough.
    if (dot < 0.9995) {
        const double theta = std::acos(std::min(dot, 1.0));
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    return FromDoubles(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w);
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const double wa = 1.0 - t;
    const double wb = Dot(a, b) < 0.0f ? -static_cast<double>(t) : t;
    return FromDoubles(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w);
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::GetEulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double mag = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (mag == 0.0) return Vector3::zero();
    qx /= mag;
    qy /= mag;
    qz /= mag;
    qw /= mag;

    // R = Ry * Rx * Rz, so R(1,2) = -sin x, R(0,2) = sin y cos x, R(2,2) = cos y cos x and
    // R(1,0) = cos x sin z, R(1,1) = cos x cos z.
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r01 = 2.0 * (qx * qy - qw * qz);
    const double r02 = 2.0 * (qx * qz + qw * qy);
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double r20 = 2.0 * (qx * qz - qw * qy);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double cosX = std::hypot(r10, r11);
    const double ex = std::atan2(-r12, cosX);
    double ey = 0.0, ez = 0.0;
    if (cosX < 1e-6) {
        // Gimbal lock: only y - z (x = +90) or y + z (x = -90) is defined; z = 0 leaves it all to y.
        // At x = +90 R(0,0) = cos(y - z), R(0,1) = sin(y - z); at x = -90 R(0,1) = -sin(y + z).
        ey = r12 < 0.0 ? std::atan2(r01, r00) : std::atan2(-r01, r00);
    } else {
        ey = std::atan2(r02, r22);
        // Near the lock y and z are each poorly conditioned (their sum or difference is not), so z
        // is read from what remains after undoing y and x: (Ry Rx)^T R is then a turn about Z that
        // absorbs the error of y, and the three angles rebuild the rotation to float precision.
        const double sx = std::sin(ex), cx = std::cos(ex), sy = std::sin(ey), cy = std::cos(ey);
        const double rz00 = cy * r00 - sy * r20;
        const double rz10 = cx * r10 + sx * (sy * r00 + cy * r20);
        ez = std::atan2(rz10, rz00);
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

}  // namespace Engine
