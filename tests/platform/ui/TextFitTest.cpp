#include <gtest/gtest.h>

#include "platform/ui/ApproxFontMetrics.h"
#include "platform/ui/TextFit.h"

using platform::ApproxFontMetrics;
using platform::TextFit;

// With the approximate metrics: capitals 0.6 em, kana 1 em, lines 1.2 em.
TEST(TextFit, WrapsAtSpacesAndBetweenJapaneseCharacters) {
    const ApproxFontMetrics m;
    std::string out;
    struct Case {
        const char* text;
        float width;  // pixels at 10 px
        const char* expected;
    } cases[] = {
        {"AAA BBB CCC", 40, "AAA BBB\nCCC"},
        {"AAA BBB CCC", 200, "AAA BBB CCC"},
        {"AAAAAAAAAA", 20, "AAAAAAAAAA"},  // a word longer than a line stays whole
        {"あいうえお", 30, "あいう\nえお"},
        {"あい。うえ", 20, "あ\nい。\nうえ"},  // 。 never begins a line
        {"AA\nBBB CCC", 30, "AA\nBBB\nCCC"},
    };
    for (const Case& c : cases) {
        TextFit::Wrap(m, c.text, 10, c.width, out);
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(TextFit, ShrinksDownToItsFloorAndSaysWhenEvenThatOverflows) {
    const ApproxFontMetrics m;
    std::string lines;
    // "AAAAAAAAAA" is 6 em: 60 px at 10 px.
    auto r = TextFit::Fit(m, "AAAAAAAAAA", 10, {60, 12}, false, 0, lines);
    EXPECT_TRUE(r.fits);
    EXPECT_FLOAT_EQ(r.fontSize, 10);

    r = TextFit::Fit(m, "AAAAAAAAAA", 10, {45, 12}, false, 0, lines);
    EXPECT_FALSE(r.fits) << "no floor: drawn at its size, overflowing";
    EXPECT_FLOAT_EQ(r.fontSize, 10);

    r = TextFit::Fit(m, "AAAAAAAAAA", 10, {45, 12}, false, 6, lines);
    EXPECT_TRUE(r.fits);
    EXPECT_LE(r.size.x, 45.5f);
    EXPECT_GT(r.fontSize, 7) << "no smaller than needed";

    r = TextFit::Fit(m, "AAAAAAAAAA", 10, {20, 12}, false, 6, lines);
    EXPECT_FALSE(r.fits);
    EXPECT_FLOAT_EQ(r.fontSize, 6) << "the floor holds";

    // Wrapping first, then shrinking when the lines are too many for the height.
    r = TextFit::Fit(m, "AAA BBB CCC", 10, {40, 24}, true, 0, lines);
    EXPECT_TRUE(r.fits);
    EXPECT_EQ(lines, "AAA BBB\nCCC");
    r = TextFit::Fit(m, "AAA BBB CCC", 10, {40, 12}, true, 5, lines);
    EXPECT_TRUE(r.fits);
    EXPECT_EQ(lines, "AAA BBB CCC") << "small enough for one line";
}
