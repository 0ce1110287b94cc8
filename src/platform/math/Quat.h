#pragma once
// Unit quaternion for rotations. Convention (left-handed, y up, +z forward, +x right): a
// positive turn about y takes +z towards +x. Euler angles are degrees and apply z first,
// then x, then y (so q = qy * qx * qz).
#include <cmath>

#include "platform/math/Vec3.h"

namespace platform {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }

    /// Rotation of angleDeg degrees about axis (normalised here).
    static Quat AngleAxis(float angleDeg, Vec3 axis) {
        Vec3 n = axis.Normalized();
        float h = angleDeg * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
               AngleAxis(zDeg, Vec3::Forward());
    }
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }

    /// Rotation that turns +z to forward with +y as close to up as possible. Returns
    /// identity for a zero forward.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    /// Euler angles in degrees, each in [0, 360), such that Euler(result) == *this.
    Vec3 EulerAngles() const;

    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vec3 q{x, y, z};
        Vec3 t = Vec3::Cross(q, v) * 2.0f;
        return v + t * w + Vec3::Cross(q, t);
    }
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 0 ? Quat{x / m, y / m, z / m, w / m} : Identity();
    }
    static float Dot(const Quat& a, const Quat& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees between two rotations (0..180).
    static float Angle(const Quat& a, const Quat& b) {
        float d = std::fabs(Dot(a, b));
        return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
    }
    /// Spherical interpolation along the short path, t clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
    /// Turns from towards to by at most maxDeg degrees.
    static Quat RotateTowards(Quat from, Quat to, float maxDeg);
};

}  // namespace platform
