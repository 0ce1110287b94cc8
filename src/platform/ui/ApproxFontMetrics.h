#pragma once
// Font metrics without a font, for headless runs: every code point has a fixed advance in
// ems by its class, and lines are 1.2 em apart. Close enough to a proportional UI font
// for layout decisions; deterministic on every machine.
//   space and narrow ASCII (i l j t f r . , : ; ' ! | ( ) [ ])   0.30 em
//   ASCII capitals, digits, and m w M W (wide)                   0.60 em (m w M W 0.85)
//   other ASCII                                                  0.52 em
//   East Asian wide and full-width characters (kana, kanji,
//   hangul, full-width forms)                                    1.00 em
//   anything else (accented Latin, Cyrillic, symbols)            0.60 em
// Malformed UTF-8 counts one replacement character per bad byte.
#include "platform/ui/FontMetrics.h"

namespace platform {

class ApproxFontMetrics : public FontMetrics {
public:
    static constexpr float kLineHeightEm = 1.2f;

    float LineWidth(std::string_view utf8Line, float fontSize) const override;
    float LineHeight(float fontSize) const override { return fontSize * kLineHeightEm; }
    /// Advance of one code point in ems.
    static float AdvanceEm(char32_t cp);
};

}  // namespace platform
