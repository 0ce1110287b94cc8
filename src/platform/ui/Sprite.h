#pragma once
// A UI picture drawn from a description instead of an image file: a shape in a colour,
// optionally with a border and a glyph (a short text such as "Q" or "+") on top. The
// renderer draws it; headless runs only carry it.
//
// content/sprites/*.json: one sprite object or an array of them (unknown keys are errors):
//   { "name": "ButtonRound",            required in arrays; a single sprite defaults to the
//                                       file name
//     "shape": "rect" | "roundedRect" | "circle" | "ring" | "grid",
//     "color": [r, g, b, a],            fill colour, multiplied by the image colour
//     "cornerRadius": 0.25,             roundedRect: fraction of the shorter side, 0..0.5
//     "borderWidth": 0.05,              fraction of the shorter side, 0..0.5 (ring: its width)
//     "borderColor": [r, g, b, a],
//     "glyph": "Q", "glyphColor": [r, g, b, a], "glyphScale": 0.6,   glyph height as a
//                                       fraction of the shorter side, 0..2
//     "gridLine": 0.08 }                grid: line width as a fraction of one tile, 0..1
// A "grid" sprite is a tile meant to repeat (raw images show it with their uvRect).
#include <string>

#include "platform/content/Asset.h"
#include "platform/content/EnumNames.h"
#include "platform/content/Json.h"
#include "platform/math/ColorRGBA.h"

namespace platform {

enum class SpriteShape : uint8_t { Rect, RoundedRect, Circle, Ring, Grid };

template <>
struct EnumNames<SpriteShape> {
    static constexpr std::pair<SpriteShape, const char*> values[] = {
        {SpriteShape::Rect, "rect"},     {SpriteShape::RoundedRect, "roundedRect"},
        {SpriteShape::Circle, "circle"}, {SpriteShape::Ring, "ring"},
        {SpriteShape::Grid, "grid"},
    };
};

class Sprite : public Asset {
public:
    SpriteShape shape = SpriteShape::Rect;
    ColorRGBA color = ColorRGBA::White();
    float cornerRadius = 0;
    float borderWidth = 0;
    ColorRGBA borderColor = ColorRGBA::Black();
    std::string glyph;  // UTF-8, may be empty
    ColorRGBA glyphColor = ColorRGBA::White();
    float glyphScale = 0.6f;
    float gridLine = 0.08f;

    /// Reads one sprite record; throws ContentError(file, path.field, expected) when bad.
    /// path prefixes field names ("[2]" for the third sprite of an array file).
    static std::unique_ptr<Sprite> FromJson(const Json& j, const std::string& file,
                                            const std::string& path,
                                            const std::string& defaultName);
};

}  // namespace platform
