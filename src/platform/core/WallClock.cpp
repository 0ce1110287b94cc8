#include "platform/core/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {
bool gFixed = false;
int64_t gFixedAt = 0;

// Days since the epoch for a proleptic Gregorian date, and back (Hinnant's algorithms: exact
// for every date an int64 holds, no time zone or locale in the way).
int64_t DaysFrom(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * ((m + 9) % 12) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFrom(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}
}  // namespace

int64_t WallClock::Now() {
    if (gFixed) return gFixedAt;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

UtcTime WallClock::Utc(int64_t t) {
    int64_t days = t / 86400, rest = t % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    UtcTime u;
    CivilFrom(days, u.year, u.month, u.day);
    u.hour = static_cast<int>(rest / 3600);
    u.minute = static_cast<int>(rest / 60 % 60);
    u.second = static_cast<int>(rest % 60);
    return u;
}

std::string WallClock::Iso(int64_t t) {
    const UtcTime u = Utc(t);
    char s[40];
    std::snprintf(s, sizeof s, "%04d-%02d-%02dT%02d:%02d:%02dZ", u.year, u.month, u.day, u.hour,
                  u.minute, u.second);
    return s;
}

std::string WallClock::LocalText(int64_t t) {
    const auto secs = static_cast<std::time_t>(t);
    std::tm local{};
    char s[40];
    if (!localtime_r(&secs, &local)) return Iso(t).substr(0, 16);
    std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    return s;
}

bool WallClock::ParseIso(const std::string& text, int64_t& out) {
    // Exactly "YYYY-MM-DDTHH:MM:SSZ": digits where digits go, nothing else.
    static constexpr char kForm[] = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != sizeof kForm - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kForm[i] == 'd' ? !digit : text[i] != kForm[i]) return false;
    }
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const int y = num(0, 4), mo = num(5, 2), d = num(8, 2);
    const int h = num(11, 2), mi = num(14, 2), s = num(17, 2);
    if (!ValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59) return false;
    out = DaysFrom(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

int64_t WallClock::DaysFromCivil(int year, int month, int day) {
    return DaysFrom(year, month, day);
}

bool WallClock::ValidDate(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

void WallClock::SetFixed(int64_t t) {
    gFixed = true;
    gFixedAt = t;
}

void WallClock::ClearFixed() { gFixed = false; }

}  // namespace platform
