#include "platform/ui/TextFit.h"

#include <algorithm>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// The code point starting at s[i] and its length in bytes (a bad byte reads as itself).
char32_t Decode(std::string_view s, size_t i, size_t& len) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > s.size()) len = 1;
    if (len == 1) return c;
    char32_t cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

bool Japanese(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks a line may not begin with.
bool Closing(char32_t c) {
    switch (c) {
        case U'、':
        case U'。':
        case U'，':
        case U'．':
        case U'」':
        case U'』':
        case U'）':
        case U'！':
        case U'？':
        case U'ー':
        case U'…':
        case U'・':
        case U'：':
        case U'；':
        case U'!':
        case U'?':
        case U')':
        case U'.':
        case U',':
        case U':': return true;
        default: return false;
    }
}

void WrapLine(const FontMetrics& m, std::string_view line, float size, float width,
              std::string& out) {
    size_t lineStart = 0;                       // in `line`
    size_t lastBreak = std::string_view::npos;  // a position a new line may start at
    bool breakAtSpace = false;
    size_t i = 0;
    char32_t prev = 0;
    while (i < line.size()) {
        size_t len = 0;
        const char32_t c = Decode(line, i, len);
        if (i > lineStart) {
            if (c == U' ') {
                lastBreak = i;
                breakAtSpace = true;
            } else if ((Japanese(c) || Japanese(prev)) && prev != U' ' && !Closing(c)) {
                lastBreak = i;
                breakAtSpace = false;
            }
        }
        const std::string_view soFar = line.substr(lineStart, i + len - lineStart);
        if (c != U' ' && m.LineWidth(soFar, size) > width && lastBreak != std::string_view::npos &&
            lastBreak > lineStart) {
            out.append(line.substr(lineStart, lastBreak - lineStart));
            out += '\n';
            lineStart = breakAtSpace ? lastBreak + 1 : lastBreak;
            lastBreak = std::string_view::npos;
            i = lineStart;
            prev = 0;
            continue;
        }
        prev = c;
        i += len;
    }
    out.append(line.substr(lineStart));
}

}  // namespace

void TextFit::Wrap(const FontMetrics& m, std::string_view text, float size, float width,
                   std::string& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        WrapLine(m, text.substr(start, nl == std::string_view::npos ? nl : nl - start), size, width,
                 out);
        if (nl == std::string_view::npos) break;
        out += '\n';
        start = nl + 1;
    }
}

TextFitResult TextFit::Fit(const FontMetrics& m, std::string_view text, float fontSize, Vec2 box,
                           bool wrap, float minFontSize, std::string& lines) {
    constexpr float kSlack = 0.5f;  // pixels: rounding of the layout
    auto setAt = [&](float size) {
        if (wrap)
            Wrap(m, text, size, box.x + kSlack, lines);
        else
            lines.assign(text);
        return m.TextSize(lines, size);
    };
    TextFitResult r;
    r.fontSize = fontSize;
    r.size = setAt(fontSize);
    auto fitsIn = [&](Vec2 s) { return s.x <= box.x + kSlack && s.y <= box.y + kSlack; };
    if (fitsIn(r.size)) return r;
    if (minFontSize > 0 && minFontSize < fontSize) {
        // Steps of 4 % of the size: few enough to be cheap, fine enough not to show.
        for (float s = fontSize * 0.96f; s > minFontSize; s -= fontSize * 0.04f) {
            r.fontSize = s;
            r.size = setAt(s);
            if (fitsIn(r.size)) return r;
        }
        r.fontSize = minFontSize;
        r.size = setAt(minFontSize);
        if (fitsIn(r.size)) return r;
    }
    r.fits = false;
    return r;
}

TextFitResult TextFit::Fit(const FontMetrics& m, const Text& t, float scale, Vec2 box,
                           std::string& lines) {
    return Fit(m, t.text, static_cast<float>(t.fontSize) * scale, box, t.wrap,
               static_cast<float>(t.minFontSize) * scale, lines);
}

}  // namespace platform
