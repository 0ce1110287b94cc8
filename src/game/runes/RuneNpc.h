#pragma once
// One slot of a hero's saved rune loadout; name none is an empty slot.
#include "game/runes/RuneName.h"

namespace game {

struct RuneNpc {
    RuneName name = RuneName::none;
};

}  // namespace game
