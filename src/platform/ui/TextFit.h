#pragma once
// How a Text's string is set in its rectangle: broken into lines at the rectangle's width
// when the Text wraps, then made smaller in steps (down to its minFontSize) while it is still
// too wide or too tall. The renderer draws what Fit returns, and the layout tests check the
// same result, so what a test passes is what the player sees.
//
// Breaks: at a space (the space is dropped), and between two characters of which one is
// Japanese (kana, kanji, full-width forms), except before the closing marks that must not
// begin a line (、。」）！？ and the like). A word longer than a line stays whole.
#include <string>
#include <string_view>

#include "platform/math/Vec2.h"

namespace platform {

class FontMetrics;
class Text;

struct TextFitResult {
    float fontSize = 0;  // the size it is drawn at, pixels
    Vec2 size;           // the block's width and height at that size, pixels
    bool fits = true;    // false when even the smallest allowed size overflows the box
};

class TextFit {
public:
    /// Sets text in a box of box pixels at fontSize pixels. wrap breaks lines at the box's
    /// width; minFontSize (pixels; <= 0 or >= fontSize: no shrinking) is the floor the size
    /// may drop to. lines receives the text with the line breaks it is drawn with.
    static TextFitResult Fit(const FontMetrics& metrics, std::string_view text, float fontSize,
                             Vec2 box, bool wrap, float minFontSize, std::string& lines);
    /// The same for a Text drawn at `scale` pixels per canvas unit.
    static TextFitResult Fit(const FontMetrics& metrics, const Text& t, float scale, Vec2 box,
                             std::string& lines);
    /// text broken into lines no wider than width at fontSize (see the breaks above).
    static void Wrap(const FontMetrics& metrics, std::string_view text, float fontSize, float width,
                     std::string& out);
};

}  // namespace platform
