#pragma once
// Measures text for layout: the window installs one backed by its real font; headless runs
// use ApproxFontMetrics. Sizes are in pixels for a font size in pixels.
#include <string_view>

#include "platform/math/Vec2.h"

namespace platform {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// Advance width of one line of UTF-8 text (no line breaks inside).
    virtual float LineWidth(std::string_view utf8Line, float fontSize) const = 0;
    /// Distance between two baselines.
    virtual float LineHeight(float fontSize) const = 0;
    /// Size of a text of lines split at '\n': the widest line by the number of lines
    /// times the line height. An empty text is one empty line.
    Vec2 TextSize(std::string_view utf8, float fontSize) const;
};

}  // namespace platform
