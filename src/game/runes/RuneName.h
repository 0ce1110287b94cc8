#pragma once
// The eleven rune kinds. The enumerator names are the rune names shown on screen; the
// numbers are what the rune save file stores, so neither may change. 0 names no rune (an
// empty loadout slot).
#include <cstdint>
#include <utility>

#include "platform/content/EnumNames.h"

namespace game {

enum class RuneName : int32_t {
    none = 0,
    攻撃力増加 = 1,        // attack up
    魔法攻撃力増加 = 2,    // magic attack up
    生命力増加 = 3,        // vitality up
    魔力増加 = 4,          // mana up
    攻撃速度増加 = 5,      // attack speed up
    防御力増加 = 6,        // defence up
    回復力増加 = 7,        // recovery up
    会心率増加 = 8,        // critical rate up
    会心ダメッジ増加 = 9,  // critical damage up
    回避率増加 = 10,       // evasion up
    移動速度増加 = 11,     // movement speed up
};

/// Number of rune kinds; kinds are 1..kRuneKinds.
inline constexpr int kRuneKinds = 11;

}  // namespace game

namespace platform {

#define RR_RUNE_NAME(v) \
    std::pair<game::RuneName, const char*> { game::RuneName::v, #v }

template <>
struct EnumNames<game::RuneName> {
    static constexpr std::pair<game::RuneName, const char*> values[] = {
        RR_RUNE_NAME(攻撃力増加), RR_RUNE_NAME(魔法攻撃力増加), RR_RUNE_NAME(生命力増加),
        RR_RUNE_NAME(魔力増加),   RR_RUNE_NAME(攻撃速度増加),   RR_RUNE_NAME(防御力増加),
        RR_RUNE_NAME(回復力増加), RR_RUNE_NAME(会心率増加),     RR_RUNE_NAME(会心ダメッジ増加),
        RR_RUNE_NAME(回避率増加), RR_RUNE_NAME(移動速度増加),
    };
};

#undef RR_RUNE_NAME

}  // namespace platform
