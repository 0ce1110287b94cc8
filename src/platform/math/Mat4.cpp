/*
 * Builds placement, view and projection matrices, applies them to points and directions, and
 * inverts them. The builders start from the identity that a default Mat4 holds and overwrite just
 * the entries that differ. Rotate supplies the rotation part for both TRS and View, and LookAt
 * works out a rotation and hands it to View. A projected point needs TransformPoint with its
 * divide; placement and view matrices can use the cheaper affine calls.
 */
#include "platform/math/Mat4.h"

#include <cmath>

namespace platform {

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

Mat4 Mat4::Rotate(Quat q) {
    // Columns are the images of the basis vectors, which keeps this in step with Quat's
    // own vector rotation whatever its handedness.
    Vec3 cx = q * Vec3::Right(), cy = q * Vec3::Up(), cz = q * Vec3::Forward();
    // The last row and column keep their identity values, so the result has no translation.
    Mat4 r;
    r.At(0, 0) = cx.x;
    r.At(1, 0) = cx.y;
    r.At(2, 0) = cx.z;
    r.At(0, 1) = cy.x;
    r.At(1, 1) = cy.y;
    r.At(2, 1) = cy.z;
    r.At(0, 2) = cz.x;
    r.At(1, 2) = cz.y;
    r.At(2, 2) = cz.z;
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = Rotate(q);
    // Scaling the columns of the rotation gives Rotate * Scale without a full multiply. The scale
    // therefore acts along the node's own axes, before the turn; scaling rows instead would
    // stretch along the parent's axes.
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= s.x;
        r.At(row, 1) *= s.y;
        r.At(row, 2) *= s.z;
    }
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
    // Inverse of a rigid placement: transpose the rotation, rotate back the translation.
    Mat4 rt = Rotate(rotation).Transposed();
    // The translation is the eye position in the eye's own axes, negated below. An unrotated eye
    // at (0, 0, -5) gets +5 in z, so the world origin lies at view depth 5.
    Vec3 t = rt.TransformDirection(position);
    rt.At(0, 3) = -t.x;
    rt.At(1, 3) = -t.y;
    rt.At(2, 3) = -t.z;
    rt.At(3, 0) = rt.At(3, 1) = rt.At(3, 2) = 0;
    rt.At(3, 3) = 1;
    return rt;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 worldUp) {
    Vec3 f = target - eye;
    // The limit is on the squared length, so a target closer than 1e-6 units counts as equal to
    // the eye.
    Quat q = f.SqrMagnitude() < 1e-12f ? Quat::Identity() : Quat::LookRotation(f, worldUp);
    return View(eye, q);
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // Half the angle is used because the view extends equally above and below the axis. At 90
    // degrees f is 1, so at depth d the visible height runs from -d to d.
    float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    Mat4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With zNear 1 and zFar 3 this entry is 2 and the next is -3. Depth 1 gives (2 - 3) / 1 = -1
    // and depth 3 gives (6 - 3) / 3 = 1, the two ends of the NDC range.
    r.At(2, 2) = (zFar + zNear) / (zFar - zNear);
    r.At(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r.At(3, 2) = 1.0f;  // w = view depth (+z forward)
    // Clears the 1 left by the identity; otherwise w would be depth + 1.
    r.At(3, 3) = 0.0f;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

// Leaves w undivided, so the caller gets homogeneous coordinates; TransformPoint builds on this
// and divides.
Vec4 Mat4::operator*(Vec4 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
            At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    float w = r.w;
    // Keeps the sign of w, and an exact 0 counts as positive. Under a perspective matrix, points
    // behind the eye have negative w and come out mirrored, so a caller must check depth
    // separately.
    if (std::fabs(w) < 1e-20f) w = w < 0 ? -1e-20f : 1e-20f;
    return {r.x / w, r.y / w, r.z / w};
}

// Agrees with TransformPoint when the bottom row is 0, 0, 0, 1; with a projection matrix the
// divide would be missing.
Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the translation column, as if w were 0. The length changes with the matrix's scale,
// and surface normals under uneven scale need the inverse transpose instead.
Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z,
            At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
            At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.At(row, c) = At(c, row);
    return r;
}

bool Mat4::Inverse(Mat4& out) const {
    // Cofactor expansion (the classic 4x4 adjugate form), in double to keep precision for
    // projection matrices with a wide depth range.
    const float* a = m;
    // Holds the signed cofactors already transposed, in the same column-major layout as m. The
    // results stay here until all reads of a are done, so out may be this same matrix. The cast on
    // the first factor makes each whole product run in double.
    double inv[16];
    inv[0] = (double)a[5] * a[10] * a[15] - (double)a[5] * a[11] * a[14] -
             (double)a[9] * a[6] * a[15] + (double)a[9] * a[7] * a[14] +
             (double)a[13] * a[6] * a[11] - (double)a[13] * a[7] * a[10];
    inv[4] = -(double)a[4] * a[10] * a[15] + (double)a[4] * a[11] * a[14] +
             (double)a[8] * a[6] * a[15] - (double)a[8] * a[7] * a[14] -
             (double)a[12] * a[6] * a[11] + (double)a[12] * a[7] * a[10];
    inv[8] = (double)a[4] * a[9] * a[15] - (double)a[4] * a[11] * a[13] -
             (double)a[8] * a[5] * a[15] + (double)a[8] * a[7] * a[13] +
             (double)a[12] * a[5] * a[11] - (double)a[12] * a[7] * a[9];
    inv[12] = -(double)a[4] * a[9] * a[14] + (double)a[4] * a[10] * a[13] +
              (double)a[8] * a[5] * a[14] - (double)a[8] * a[6] * a[13] -
              (double)a[12] * a[5] * a[10] + (double)a[12] * a[6] * a[9];
    inv[1] = -(double)a[1] * a[10] * a[15] + (double)a[1] * a[11] * a[14] +
             (double)a[9] * a[2] * a[15] - (double)a[9] * a[3] * a[14] -
             (double)a[13] * a[2] * a[11] + (double)a[13] * a[3] * a[10];
    inv[5] = (double)a[0] * a[10] * a[15] - (double)a[0] * a[11] * a[14] -
             (double)a[8] * a[2] * a[15] + (double)a[8] * a[3] * a[14] +
             (double)a[12] * a[2] * a[11] - (double)a[12] * a[3] * a[10];
    inv[9] = -(double)a[0] * a[9] * a[15] + (double)a[0] * a[11] * a[13] +
             (double)a[8] * a[1] * a[15] - (double)a[8] * a[3] * a[13] -
             (double)a[12] * a[1] * a[11] + (double)a[12] * a[3] * a[9];
    inv[13] = (double)a[0] * a[9] * a[14] - (double)a[0] * a[10] * a[13] -
              (double)a[8] * a[1] * a[14] + (double)a[8] * a[2] * a[13] +
              (double)a[12] * a[1] * a[10] - (double)a[12] * a[2] * a[9];
    inv[2] = (double)a[1] * a[6] * a[15] - (double)a[1] * a[7] * a[14] -
             (double)a[5] * a[2] * a[15] + (double)a[5] * a[3] * a[14] +
             (double)a[13] * a[2] * a[7] - (double)a[13] * a[3] * a[6];
    inv[6] = -(double)a[0] * a[6] * a[15] + (double)a[0] * a[7] * a[14] +
             (double)a[4] * a[2] * a[15] - (double)a[4] * a[3] * a[14] -
             (double)a[12] * a[2] * a[7] + (double)a[12] * a[3] * a[6];
    inv[10] = (double)a[0] * a[5] * a[15] - (double)a[0] * a[7] * a[13] -
              (double)a[4] * a[1] * a[15] + (double)a[4] * a[3] * a[13] +
              (double)a[12] * a[1] * a[7] - (double)a[12] * a[3] * a[5];
    inv[14] = -(double)a[0] * a[5] * a[14] + (double)a[0] * a[6] * a[13] +
              (double)a[4] * a[1] * a[14] - (double)a[4] * a[2] * a[13] -
              (double)a[12] * a[1] * a[6] + (double)a[12] * a[2] * a[5];
    inv[3] = -(double)a[1] * a[6] * a[11] + (double)a[1] * a[7] * a[10] +
             (double)a[5] * a[2] * a[11] - (double)a[5] * a[3] * a[10] -
             (double)a[9] * a[2] * a[7] + (double)a[9] * a[3] * a[6];
    inv[7] = (double)a[0] * a[6] * a[11] - (double)a[0] * a[7] * a[10] -
             (double)a[4] * a[2] * a[11] + (double)a[4] * a[3] * a[10] +
             (double)a[8] * a[2] * a[7] - (double)a[8] * a[3] * a[6];
    inv[11] = -(double)a[0] * a[5] * a[11] + (double)a[0] * a[7] * a[9] +
              (double)a[4] * a[1] * a[11] - (double)a[4] * a[3] * a[9] -
              (double)a[8] * a[1] * a[7] + (double)a[8] * a[3] * a[5];
    inv[15] = (double)a[0] * a[5] * a[10] - (double)a[0] * a[6] * a[9] -
              (double)a[4] * a[1] * a[10] + (double)a[4] * a[2] * a[9] +
              (double)a[8] * a[1] * a[6] - (double)a[8] * a[2] * a[5];
    // Multiplies the first column of this matrix by the first row of inv, reusing cofactors
    // already computed.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, so tiny scales count as singular: a uniform scale of 1e-9 has
    // determinant 1e-27 and inverts, while 1e-11 gives 1e-33 and fails.
    if (std::fabs(det) < 1e-30) return false;
    double invDet = 1.0 / det;
    for (int i = 0; i < 16; ++i) out.m[i] = static_cast<float>(inv[i] * invDet);
    return true;
}

Mat4 Mat4::Inverted() const {
    Mat4 r;
    // The caller cannot tell this fallback from a real identity inverse; use Inverse where failure
    // matters.
    if (!Inverse(r)) return Identity();
    return r;
}

}  // namespace platform
