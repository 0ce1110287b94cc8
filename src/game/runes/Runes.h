#pragma once
// One rune: a kind, its rank and the numbers of its gain. A plain value; copies are cheap
// (the icon is a catalog sprite owned by the assets, the applier a plain function).
#include <string>

#include "game/runes/RuneName.h"

namespace platform {
class Sprite;
}

namespace game {

class UnitBace;

/// A rune kind's stat applier: changes `npc` by the gain of one copy at rank `count`
/// (`add` false takes the same amount away). npc may be nullptr: nothing happens.
using RuneApply = void (*)(UnitBace* npc, bool add, int count);

struct Runes {
    RuneName name = RuneName::none;
    const platform::Sprite* image = nullptr;  // may be nullptr (no icon in the catalog)
    std::string description;  // catalogue key of what the rune does ("rune.attack.desc")
    int count = 1;            // rank: copies the holder has once this rune is gained
    int max = 0;              // highest rank that still adds anything
    int upRank = 0;           // rank from which the gain is multiplied; 0: never
    float upPara = 0;         // multiplier from upRank on
    float value = 0;          // base gain
    RuneApply add = nullptr;
};

}  // namespace game
