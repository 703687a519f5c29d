/*
 * Holds the matrix operations that need determinants: inversion, and splitting a transform into
 * rotation and scale. Determinant and Inverse share one double-precision adjugate and narrow to
 * float only at the end. GetLossyScale and GetRotation use the determinant of the upper 3x3 to
 * detect mirroring, and both assign the mirror to the x axis, so their results must be used, and
 * changed, as a pair.
 */
#include "platform/math/Matrix4x4.h"

namespace Engine {

namespace {

// Cofactor expansion in double, shared by Inverse and Determinant. `inv` receives the adjugate
// (column-major, like the input) and the return value is the determinant.
double Adjugate(const float* m, double* inv) {
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    // Each entry is a signed 3x3 minor, already transposed: inv[4], row 0 column 1, leaves out row
    // 1 and column 0 of the input. Dividing by the determinant is left to the caller.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors of the first column, which sit in the first row of the adjugate (0, 4,
    // 8, 12).
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

// Covers the upper 3x3 only, so translation and the bottom row have no influence. Callers use just
// the sign: negative means the axes are mirrored.
double Determinant3x3(const Matrix4x4& a) {
    const double m00 = a(0, 0), m01 = a(0, 1), m02 = a(0, 2);
    const double m10 = a(1, 0), m11 = a(1, 1), m12 = a(1, 2);
    const double m20 = a(2, 0), m21 = a(2, 1), m22 = a(2, 2);
    return m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) + m02 * (m10 * m21 - m11 * m20);
}

}  // namespace

float Matrix4x4::Determinant() const {
    double inv[16];
    return static_cast<float>(Adjugate(m, inv));
}

Matrix4x4 Matrix4x4::Inverse() const {
    double inv[16];
    const double det = Adjugate(m, inv);
    // Compares with exact zero because a small determinant can belong to a usable matrix: a
    // uniform scale of 0.001 gives about 1e-9. The finite check catches infinite or NaN elements.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    Matrix4x4 r;
    // For Scale(2, 4, 5) the determinant is 40 and inv[0] is 20, giving 0.5.
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

Vector3 Matrix4x4::GetLossyScale() const {
    const float sx = Vector3(GetColumn(0)).Magnitude();
    const float sy = Vector3(GetColumn(1)).Magnitude();
    const float sz = Vector3(GetColumn(2)).Magnitude();
    // Column lengths lose the signs, and the determinant tells only whether an odd number of axes
    // is flipped. A scale of (1, -2, 3) therefore reads as (-1, 2, 3), and two negative scales
    // read as all positive.
    return {Determinant3x3(*this) < 0.0 ? -sx : sx, sy, sz};
}

Quaternion Matrix4x4::GetRotation() const {
    Vector3 xAxis = Vector3(GetColumn(0)).Normalized();
    const Vector3 yAxis = Vector3(GetColumn(1)).Normalized();
    const Vector3 zAxis = Vector3(GetColumn(2)).Normalized();
    // FromAxes expects a proper rotation, which mirrored axes are not. Negating x here cancels
    // against the negative x from GetLossyScale, so rotation times scale still rebuilds the
    // original column.
    if (Determinant3x3(*this) < 0.0) xAxis = -xAxis;
    return Quaternion::FromAxes(xAxis, yAxis, zAxis);
}

}  // namespace Engine
