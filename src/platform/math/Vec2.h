/*
 * A small value type for 2D arithmetic, lengths, angles and blending. The binary operators return
 * new vectors, while the compound ones change the left operand in place.
 */
#pragma once
// Two single-precision floats: screen points in pixels, stick directions, sizes.
#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero, so dividing by 0 gives infinities or NaN; Normalized tests the
    // length first.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares components exactly, with no tolerance for rounding.
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing lengths, without the square root.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; the zero vector for (near) zero input.
    Vec2 Normalized() const {
        float m = Magnitude();
        // The cutoff is 1e-5: (3e-6, 4e-6) has length 5e-6 and becomes zero.
        return m > kEpsilon ? *this / m : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Unsigned angle between the two vectors in degrees, 0 when either is zero.
    static float Angle(Vec2 a, Vec2 b) {
        // One root of the product gives both lengths multiplied: (1, 0) and (0, 2) give 2.
        float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (d < 1e-15f) return 0;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
        return std::acos(Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
    }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace platform
