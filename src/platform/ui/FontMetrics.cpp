/*
 * Measures multi-line text by splitting it at line feeds and asking the virtual LineWidth and
 * LineHeight for each font's numbers.
 */
#include "platform/ui/FontMetrics.h"

#include <algorithm>

namespace platform {

Vec2 FontMetrics::TextSize(std::string_view text, float fontSize) const {
    float width = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        width = std::max(width, LineWidth(line, fontSize));
        // Counted before the end test, so a trailing line feed adds an empty line: "a\n" is two
        // lines high.
        ++lines;
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return {width, LineHeight(fontSize) * static_cast<float>(lines)};
}

}  // namespace platform
