#pragma once
// An axis-aligned rectangle: x, y of its minimum corner, width and height (>= 0 when made
// by the UI). Units depend on the caller: screen pixels, canvas units or texture space.
#include "platform/math/Vec2.h"

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included, so a point on the border of two touching rects is in both.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

}  // namespace platform

#include "platform/content/FieldTable.h"

namespace platform {

/// Content form of a Rect: [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static void Read(Rect& v, const Json& j, const ReadContext& c) {
        float f[4];
        detail::ReadFloats(f, j, c, "[x, y, width, height]");
        v = {f[0], f[1], f[2], f[3]};
    }
    static Json Write(const Rect& v, const WriteContext&) {
        return Json::array({v.x, v.y, v.width, v.height});
    }
};

}  // namespace platform
