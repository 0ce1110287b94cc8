#include "game/lobby/SeedCode.h"

#include "platform/core/WallClock.h"

namespace game {

namespace {

constexpr int Weight(int position) { return SeedCode::kSymbols - position; }  // 8 .. 1

// The value the symbols after position 0..6 leave for the check symbol.
int CheckValue(const int (&values)[SeedCode::kDataSymbols]) {
    int sum = 0;
    for (int i = 0; i < SeedCode::kDataSymbols; ++i) sum += Weight(i) * values[i];
    return (SeedCode::kBase - sum % SeedCode::kBase) % SeedCode::kBase;
}

// splitmix64's finaliser: every bit of the day moves every bit of the seed.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace

int SeedCode::SymbolValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string SeedCode::Symbols(uint64_t seed) {
    if (seed >= kSeedCount) return {};
    int values[kDataSymbols];
    for (int i = kDataSymbols - 1; i >= 0; --i) {
        values[i] = static_cast<int>(seed % kBase);
        seed /= kBase;
    }
    std::string out;
    for (int v : values) out += kAlphabet[static_cast<size_t>(v)];
    out += kAlphabet[static_cast<size_t>(CheckValue(values))];
    return out;
}

std::string SeedCode::Encode(uint64_t seed) {
    std::string s = Symbols(seed);
    if (!s.empty()) s.insert(4, 1, '-');
    return s;
}

std::optional<uint64_t> SeedCode::Decode(std::string_view text, Error* error) {
    auto fail = [&](Error e) -> std::optional<uint64_t> {
        if (error) *error = e;
        return std::nullopt;
    };
    int values[kSymbols];
    int n = 0;
    for (char c : text) {
        if (c == ' ' || c == '-') continue;
        const int v = SymbolValue(c);
        if (v < 0) return fail(Error::badSymbol);
        if (n == kSymbols) return fail(Error::tooLong);
        values[n++] = v;
    }
    if (n == 0) return fail(Error::empty);
    if (n < kSymbols) return fail(Error::tooShort);
    int sum = 0;
    for (int i = 0; i < kSymbols; ++i) sum += Weight(i) * values[i];
    if (sum % kBase != 0) return fail(Error::badCheck);
    uint64_t seed = 0;
    for (int i = 0; i < kDataSymbols; ++i) seed = seed * kBase + static_cast<uint64_t>(values[i]);
    if (error) *error = Error::none;
    return seed;
}

std::optional<uint64_t> SeedCode::DailySeed(int year, int month, int day) {
    if (!platform::WallClock::ValidDate(year, month, day)) return std::nullopt;
    // A salt of our own, so that the daily seeds are not the small numbers of day counts
    // that a player typing codes would try first.
    constexpr uint64_t kDailySalt = 0x52494654524F4F4DULL;
    const auto days = static_cast<uint64_t>(platform::WallClock::DaysFromCivil(year, month, day));
    return Mix(days ^ kDailySalt) % kSeedCount;
}

}  // namespace game
