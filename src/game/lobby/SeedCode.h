#pragma once
// Seed codes: a run's seed written for people, eight symbols to read out, type in or share
// ("K7PM-3XQA"), and the daily seed every player gets on the same UTC day.
//
// The symbols are the 29 letters and digits that cannot be taken for one another: no 0 or O,
// no 1, I or L, no S beside the 5, no Z beside the 2 (kAlphabet lists them). Seven symbols hold the
// seed in base 29, most significant first, so a code stands for a seed in [0, kSeedCount); the
// eighth is a check symbol chosen so that the sum of every symbol's value times its weight
// (8, 7, ..., 2 for the seven, 1 for the check) is a multiple of 29. Since 29 is prime and
// the weights differ, any one mistyped symbol and any two symbols swapped give a code that
// is refused instead of quietly starting another run.
//
// Reading is forgiving about what is not a symbol: lower case counts as upper case, and
// spaces and hyphens are skipped. Everything here is a pure function.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class SeedCode {
public:
    static constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKMNPQRTUVWXY";
    static constexpr int kBase = 29;
    static constexpr int kDataSymbols = 7;
    static constexpr int kSymbols = kDataSymbols + 1;
    /// Seeds a code can hold: 29^7.
    static constexpr uint64_t kSeedCount = 17'249'876'309ULL;

    enum class Error { none, empty, tooShort, tooLong, badSymbol, badCheck };

    /// The code of seed, as shown: four symbols, a hyphen, four symbols. Empty when seed is
    /// kSeedCount or more (no code holds it).
    static std::string Encode(uint64_t seed);
    /// The eight symbols of seed's code without the hyphen (the keypad's entry); empty when
    /// seed is out of range.
    static std::string Symbols(uint64_t seed);
    /// The seed a code stands for, or nothing with the reason in error.
    static std::optional<uint64_t> Decode(std::string_view text, Error* error = nullptr);
    /// The value of one symbol (0..28; lower case accepted), -1 for anything else.
    static int SymbolValue(char c);

    /// The day's seed: a pure function of the UTC calendar date, the same for every player
    /// on that day, always a seed a code holds. month 1..12, day 1..31; a date that does not
    /// exist (February 30) gives nothing.
    static std::optional<uint64_t> DailySeed(int year, int month, int day);
};

}  // namespace game
