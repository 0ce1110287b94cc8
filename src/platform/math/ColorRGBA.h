/*
 * A plain colour value with scaling, blending and named constants; its operations return new
 * colours and leave their operands alone.
 */
#pragma once
// Four floats r, g, b, a, normally 0..1; above 1 for over-bright flashes.
#include "platform/math/Mathf.h"

namespace platform {

struct ColorRGBA {
    // The default is opaque black, unlike Clear(), whose alpha is 0.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr ColorRGBA() = default;
    constexpr ColorRGBA(float r_, float g_, float b_, float a_ = 1.0f)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const ColorRGBA&) const = default;
    // Alpha is scaled too and nothing is clamped: White() * 0.5f is half transparent as well as
    // half as bright.
    constexpr ColorRGBA operator*(float s) const { return {r * s, g * s, b * s, a * s}; }

    /// Component-wise interpolation, t clamped to [0, 1].
    static ColorRGBA Lerp(ColorRGBA x, ColorRGBA y, float t) {
        // Clamps the weight but not the components, so over-bright colours stay over-bright.
        t = Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr ColorRGBA White() { return {1, 1, 1, 1}; }
    static constexpr ColorRGBA Black() { return {0, 0, 0, 1}; }
    static constexpr ColorRGBA Red() { return {1, 0, 0, 1}; }
    static constexpr ColorRGBA Green() { return {0, 1, 0, 1}; }
    static constexpr ColorRGBA Blue() { return {0, 0, 1, 1}; }
    static constexpr ColorRGBA Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr ColorRGBA Clear() { return {0, 0, 0, 0}; }
};

}  // namespace platform
