#include "platform/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/text/Lang.h"

namespace platform {

namespace {
// Writes s with '.' replaced by the language's decimal mark.
void WithDecimalMark(TextBuf& out, std::string_view s) {
    const std::string& mark = Lang::Text("format.decimal");
    size_t dot = s.find('.');
    if (dot == std::string_view::npos || mark == ".") {
        out.append(s);
        return;
    }
    out.append(s.substr(0, dot));
    out.append(mark);
    out.append(s.substr(dot + 1));
}
}  // namespace

void NumberText::Int(TextBuf& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void NumberText::Fixed(TextBuf& out, double v, int decimals) {
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 6), v);
    if (n <= 0) return;
    WithDecimalMark(
        out, std::string_view(buf, std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1)));
}

void NumberText::Shortest(TextBuf& out, float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    WithDecimalMark(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void NumberText::Percent(TextBuf& out, long long percent) {
    TextBuf n;
    Int(n, percent);
    TextBuf p;
    p.Format("format.percent", {n});
    out.append(p);
}

}  // namespace platform
