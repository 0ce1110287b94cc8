/*
 * Estimates the width of UTF-8 text from fixed per-character advances, with no font involved. A
 * line is decoded one code point at a time, each is classed by its range, and the sum in ems is
 * scaled by the font size at the end.
 */
#include "platform/ui/ApproxFontMetrics.h"

#include <cstring>

namespace platform {

namespace {

// Decodes one code point at s[i], advancing i; invalid sequences give U+FFFD for one byte.
char32_t Decode(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra;
    char32_t cp;
    // The lead byte's high bits tell how many continuation bytes follow, and its low bits start
    // the code point. 0xC3 0xA9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last continuation byte sits at i + extra, so it must lie inside the view before the loop
    // reads it.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace

float ApproxFontMetrics::AdvanceEm(char32_t cp) {
    if (cp < 0x80) {
        // strchr also matches the terminating zero, so code point 0 is kept out and falls through
        // to the zero advance of control characters.
        if (cp == ' ' || (cp != 0 && std::strchr("iljtfr.,:;'!|()[]", static_cast<char>(cp))))
            return 0.30f;
        // Must come before the capitals test, which would give M and W 0.60.
        if (cp == 'm' || cp == 'w' || cp == 'M' || cp == 'W') return 0.85f;
        if ((cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9')) return 0.60f;
        if (cp < 0x20) return 0.0f;
        return 0.52f;
    }
    return IsWide(cp) ? 1.0f : 0.60f;
}

float ApproxFontMetrics::LineWidth(std::string_view s, float fontSize) const {
    float em = 0;
    // Decode moves i on by at least one byte even for bad input, so the loop ends.
    for (size_t i = 0; i < s.size();) em += AdvanceEm(Decode(s, i));
    return em * fontSize;
}

}  // namespace platform
