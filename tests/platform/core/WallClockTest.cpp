// The calendar behind the run history's dates and the daily seed: seconds to UTC dates and
// back, the text form and what it refuses, and the held clock tests rely on.
#include <gtest/gtest.h>

#include "platform/core/WallClock.h"

using platform::WallClock;

TEST(WallClock, SecondsAndDatesAgree) {
    const struct {
        int64_t t;
        const char* iso;
    } kCases[] = {
        {0, "1970-01-01T00:00:00Z"},          {-1, "1969-12-31T23:59:59Z"},
        {951782400, "2000-02-29T00:00:00Z"},  {1798975384, "2027-01-03T11:23:04Z"},
        {4107542399, "2100-02-28T23:59:59Z"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(WallClock::Iso(c.t), c.iso);
        int64_t back = 12345;
        EXPECT_TRUE(WallClock::ParseIso(c.iso, back)) << c.iso;
        EXPECT_EQ(back, c.t) << c.iso;
    }
    const platform::UtcTime u = WallClock::Utc(1798975384);
    EXPECT_EQ(u.year, 2027);
    EXPECT_EQ(u.month, 1);
    EXPECT_EQ(u.day, 3);
    EXPECT_EQ(u.hour, 11);
    EXPECT_EQ(WallClock::DaysFromCivil(2027, 1, 3), 20821);
}

TEST(WallClock, TextsThatAreNoTimeAreRefused) {
    for (const char* bad :
         {"", "2027-01-03", "2027-01-03T11:23:04", "2027-02-29T00:00:00Z", "2100-02-29T00:00:00Z",
          "2027-13-01T00:00:00Z", "2027-01-03T24:00:00Z", "2027-01-03T11:60:00Z",
          "2027-01-03 11:23:04Z", "2027-01-03T11:23:04Zx", "+027-01-03T11:23:04Z"}) {
        int64_t t = 7;
        EXPECT_FALSE(WallClock::ParseIso(bad, t)) << bad;
        EXPECT_EQ(t, 7) << bad;
    }
}

TEST(WallClock, AHeldClockStandsStill) {
    WallClock::SetFixed(1798975384);
    EXPECT_EQ(WallClock::Now(), 1798975384);
    WallClock::ClearFixed();
    EXPECT_GT(WallClock::Now(), 1798975384 - 86400 * 365 * 10);
}
