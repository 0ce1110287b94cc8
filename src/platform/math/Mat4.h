#pragma once
// 4x4 float matrix, column-major (m[column * 4 + row]) so it uploads to OpenGL as is.
// Points are column vectors: p' = M * p, and A * B applies B first.
//
// Spaces: world and view space use the game's left-handed convention (y up, +z forward,
// +x right); a view matrix keeps that convention (the camera looks along +z). Only the
// projection converts to OpenGL's clip space, where w = view-space depth and the visible
// depth range [near, far] maps to NDC z in [-1, 1].
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

/// Homogeneous point, the result of a full 4x4 transform.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    static Mat4 Rotate(Quat q);
    /// Translate * Rotate * Scale: the placement of a node.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    /// World-to-view matrix of an eye at position with rotation (scale ignored); the
    /// inverse of the eye's rigid placement.
    static Mat4 View(Vec3 position, Quat rotation);
    /// View matrix of an eye at eye looking at target; up is kept as close to worldUp as
    /// possible. Identity rotation (looking along +z) when target equals eye.
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 worldUp = Vec3::Up());
    /// Perspective projection from left-handed view space to OpenGL clip space.
    /// fovYDeg: full vertical angle in degrees (0, 180); aspect = width / height (> 0);
    /// 0 < zNear < zFar.
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    /// Full transform with the perspective divide; w near 0 divides by a tiny signed value
    /// instead of 0, so the result stays finite.
    Vec3 TransformPoint(Vec3 p) const;
    /// Affine transform (the bottom row is ignored): for rigid and TRS matrices.
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    /// Rotation and scale only.
    Vec3 TransformDirection(Vec3 d) const;
    Mat4 Transposed() const;
    /// General inverse. Returns false (and leaves out untouched) for a singular matrix.
    bool Inverse(Mat4& out) const;
    /// Inverse, or identity for a singular matrix.
    Mat4 Inverted() const;
};

}  // namespace platform
