#pragma once
// Numbers as the current language writes them, the one place labels get them from: whole
// numbers, fixed decimals with the language's decimal mark ("format.decimal"), the shortest
// text of a float, and shares as percentages ("format.percent", "{0}%"). Each appends to
// out and allocates nothing.
#include "platform/text/TextBuf.h"

namespace platform {

class NumberText {
public:
    static void Int(TextBuf& out, long long v);
    /// v rounded to `decimals` places (0..6).
    static void Fixed(TextBuf& out, double v, int decimals);
    /// The shortest decimal text that reads back as v ("20", "2.5").
    static void Shortest(TextBuf& out, float v);
    /// A whole number of percent with the language's percent pattern ("30%").
    static void Percent(TextBuf& out, long long percent);
};

}  // namespace platform
