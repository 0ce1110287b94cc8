#pragma once
// A hero's saved rune loadout: ten slots in three stages, filled in slot order, and its file
// text. The file is a JSON object with the members "npcName", "StartRunes" (2 slots),
// "MiddleRunes" (3) and "LaterRunes" (5) in that order, each slot an object {"name": n}
// with the rune kind as an integer (0: empty), pretty-printed with four-space indents.
#include <array>
#include <string>

#include "game/frame/GameEnums.h"
#include "game/runes/RuneNpc.h"

namespace game {

struct RuneNpcList {
    UnitName npcName = UnitName::RookieNight;  // written as 0; nothing sets it
    std::array<RuneNpc, 2> StartRunes{};
    std::array<RuneNpc, 3> MiddleRunes{};
    std::array<RuneNpc, 5> LaterRunes{};

    static constexpr int kSlots = 10;
    /// Slot s of 0..9 across the three stages.
    RuneNpc& Slot(int s);
    const RuneNpc& Slot(int s) const;
    /// The last slot holds a rune (slots fill in order).
    bool IsFull() const { return LaterRunes[4].name != RuneName::none; }

    /// The file text.
    std::string ToJson() const;

    enum class ReadResult {
        ok,      // a complete loadout
        padded,  // an array was short or missing: the slots read are kept, the rest empty
        bad,     // not a loadout (syntax, types, unknown rune numbers, too many slots)
    };
    /// Reads the file text into out (a new loadout plus what was read); on bad, out is a new
    /// loadout and why says what is wrong.
    static ReadResult FromJson(const std::string& text, RuneNpcList& out, std::string& why);
};

}  // namespace game
