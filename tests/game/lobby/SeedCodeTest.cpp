// Seed codes both ways, the codes that must be refused, and the daily seed as a function of
// the date alone.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/lobby/SeedCode.h"

using game::SeedCode;
using Error = SeedCode::Error;

TEST(SeedCode, CodesAndSeedsRoundTrip) {
    // Pinned: a code a player wrote down must open the same run in every later version.
    const struct {
        uint64_t seed;
        const char* code;
    } kCases[] = {
        {0, "2222-2222"},         {1, "2222-223X"},
        {28, "2222-22Y4"},  // the last value of a symbol
        {29, "2222-232W"},  // the carry into the next one
        {123456789, "282H-YKN3"}, {SeedCode::kSeedCount - 1, "YYYY-YYY8"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(SeedCode::Encode(c.seed), c.code) << c.seed;
        Error e = Error::badCheck;
        EXPECT_EQ(SeedCode::Decode(c.code, &e), c.seed) << c.code;
        EXPECT_EQ(e, Error::none);
    }
    // Spread over the whole range, every code reads back as its seed.
    for (uint64_t s = 7; s < SeedCode::kSeedCount; s = s * 3 + 11)
        EXPECT_EQ(SeedCode::Decode(SeedCode::Encode(s)), s) << s;
    // What a keyboard or a message gives: lower case, no hyphen, spaces.
    EXPECT_EQ(SeedCode::Decode("282hykn3"), 123456789u);
    EXPECT_EQ(SeedCode::Decode(" 282H YKN3 "), 123456789u);
    EXPECT_EQ(SeedCode::Symbols(123456789), "282HYKN3");
}

TEST(SeedCode, SeedsNoCodeHoldsHaveNone) {
    EXPECT_EQ(SeedCode::Encode(SeedCode::kSeedCount), "");
    EXPECT_EQ(SeedCode::Encode(~0ULL), "");
    EXPECT_EQ(SeedCode::Symbols(SeedCode::kSeedCount), "");
}

TEST(SeedCode, MistypedCodesAreRefusedWithTheirReason) {
    const struct {
        const char* text;
        Error error;
    } kCases[] = {
        {"", Error::empty},
        {" - ", Error::empty},
        {"282H-YKN", Error::tooShort},
        {"282H-YKN33", Error::tooLong},
        {"282H-YKNO", Error::badSymbol},  // the look-alikes are not symbols
        {"282H-YKN0", Error::badSymbol},
        {"I82H-YKN3", Error::badSymbol},
        {"L82H-YKN3", Error::badSymbol},
        {"182H-YKN3", Error::badSymbol},
        {"S82H-YKN3", Error::badSymbol},
        {"Z82H-YKN3", Error::badSymbol},
        {"282H_YKN3", Error::badSymbol},
        {"282H-YKN4", Error::badCheck},  // the check symbol itself
        {"292H-YKN3", Error::badCheck},  // one symbol off
        {"822H-YKN3", Error::badCheck},  // two swapped
        {"282H-KYN3", Error::badCheck},
        {"2Y2H-YKN3", Error::badCheck},
    };
    for (const auto& c : kCases) {
        Error e = Error::none;
        EXPECT_FALSE(SeedCode::Decode(c.text, &e).has_value()) << c.text;
        EXPECT_EQ(e, c.error) << c.text;
    }
}

TEST(SeedCode, EverySingleSubstitutionAndSwapIsCaught) {
    const std::string code = SeedCode::Symbols(9'876'543'210ULL);
    int tried = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        for (char c : SeedCode::kAlphabet) {
            if (c == code[i]) continue;
            std::string t = code;
            t[i] = c;
            EXPECT_FALSE(SeedCode::Decode(t).has_value()) << t;
            ++tried;
        }
        for (size_t j = i + 1; j < code.size(); ++j) {
            if (code[i] == code[j]) continue;
            std::string t = code;
            std::swap(t[i], t[j]);
            EXPECT_FALSE(SeedCode::Decode(t).has_value()) << t;
        }
    }
    EXPECT_EQ(tried, 8 * 28);
}

TEST(SeedCode, TheAlphabetHasNoLookAlikes) {
    EXPECT_EQ(SeedCode::kAlphabet.size(), static_cast<size_t>(SeedCode::kBase));
    EXPECT_EQ(std::set<char>(SeedCode::kAlphabet.begin(), SeedCode::kAlphabet.end()).size(),
              SeedCode::kAlphabet.size());
    for (char c : std::string_view("01OILSZ")) EXPECT_EQ(SeedCode::SymbolValue(c), -1) << c;
    uint64_t count = 1;
    for (int i = 0; i < SeedCode::kDataSymbols; ++i) count *= SeedCode::kBase;
    EXPECT_EQ(count, SeedCode::kSeedCount);
}

TEST(SeedCode, TheDailySeedIsAFunctionOfTheDateAlone) {
    // Pinned: every player, every build, every version agree on the day's run.
    const struct {
        int y, m, d;
        uint64_t seed;
        const char* code;
    } kDays[] = {
        {2027, 1, 3, 3546963978ULL, "7XWW-X9PE"},
        {2027, 1, 4, 9554801394ULL, "J3U7-UA65"},
        {2024, 2, 29, 17030373490ULL, "YMAM-WUAJ"},
        {1969, 12, 31, 10578934751ULL, "KRR7-EXG7"},  // before the epoch
    };
    for (const auto& d : kDays) {
        const auto s = SeedCode::DailySeed(d.y, d.m, d.d);
        ASSERT_TRUE(s.has_value()) << d.y << "-" << d.m << "-" << d.d;
        EXPECT_EQ(*s, d.seed);
        EXPECT_EQ(SeedCode::Encode(*s), d.code);
    }
    // A year of days: each its own seed, each one a code holds.
    std::set<uint64_t> seen;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            if (auto s = SeedCode::DailySeed(2028, m, d)) {
                EXPECT_LT(*s, SeedCode::kSeedCount);
                seen.insert(*s);
            }
    EXPECT_EQ(seen.size(), 366u);  // 2028 is a leap year
    for (auto [y, m, d] : {std::tuple{2027, 2, 29},
                           {2027, 13, 1},
                           {2027, 0, 1},
                           {2027, 4, 31},
                           {2027, 1, 0},
                           {1900, 2, 29}})
        EXPECT_FALSE(SeedCode::DailySeed(y, m, d).has_value()) << y << "-" << m << "-" << d;
    EXPECT_TRUE(SeedCode::DailySeed(2000, 2, 29).has_value());
}
