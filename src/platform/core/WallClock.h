#pragma once
// The calendar time of the world outside the game: when a run was played (the run history)
// and which day it is (the daily seed). Never part of the simulation: nothing a fixed step
// computes may read it, or a seed would no longer give the same run.
//
// Times are whole seconds since 1970-01-01 00:00 UTC; dates are UTC, so every player shares
// the same day boundary.
#include <cstdint>
#include <string>

namespace platform {

struct UtcTime {
    int year = 1970, month = 1, day = 1;   // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;  // 0..23, 0..59, 0..59
};

class WallClock {
public:
    /// Seconds since the epoch now (or the time SetFixed gave).
    static int64_t Now();
    /// The UTC calendar date and time of t.
    static UtcTime Utc(int64_t t);
    /// t as "YYYY-MM-DDTHH:MM:SSZ".
    static std::string Iso(int64_t t);
    /// t in the player's own time zone as "YYYY-MM-DD HH:MM" (for showing, never for
    /// storing).
    static std::string LocalText(int64_t t);
    /// Reads Iso's form back; false (out untouched) for anything else.
    static bool ParseIso(const std::string& text, int64_t& out);
    /// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (negative before).
    static int64_t DaysFromCivil(int year, int month, int day);
    /// Whether year-month-day is a date of that calendar (no February 30).
    static bool ValidDate(int year, int month, int day);
    /// Holds the clock at t (tests, screenshots that must not show today); ClearFixed lets it
    /// run again.
    static void SetFixed(int64_t t);
    static void ClearFixed();
};

}  // namespace platform
