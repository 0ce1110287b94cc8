#pragma once
// Animator names a unit uses, built once so that casting and timers never build strings.
#include <string>

#include "game/frame/GameEnums.h"

namespace game::anim_names {

inline const std::string& Slot(SkillAni a) {
    static const std::string n[5] = {"passive", "attack", "skill", "ultimate", "item"};
    return n[static_cast<int>(a) % 5];
}
/// The slot's speed parameter; the attack slot's is "attackSpeed".
inline const std::string& Speed(SkillAni a) {
    static const std::string n[5] = {"passiveSpeed", "attackSpeed", "skillSpeed", "ultimateSpeed",
                                     "itemSpeed"};
    return n[static_cast<int>(a) % 5];
}
inline const std::string& Loop(SkillAni a) {
    static const std::string n[5] = {"passiveLoop", "attackLoop", "skillLoop", "ultimateLoop",
                                     "itemLoop"};
    return n[static_cast<int>(a) % 5];
}
inline const std::string& Keep(SkillAni a) {
    static const std::string n[5] = {"passiveKeep", "attackKeep", "skillKeep", "ultimateKeep",
                                     "itemKeep"};
    return n[static_cast<int>(a) % 5];
}
/// Combo step 0, 1, 2 of the attack slot: "attack", "attack1", "attack2".
inline const std::string& Combo(int index) {
    static const std::string n[3] = {"attack", "attack1", "attack2"};
    return n[(index % 3 + 3) % 3];
}

inline const std::string kIdle = "idle";
inline const std::string kDeath = "death";
inline const std::string kDie = "die";
inline const std::string kWalk = "walk";
inline const std::string kRun = "run";
inline const std::string kDash = "dash";
inline const std::string kMoveSpeed = "moveSpeed";
inline const std::string kAttackSpeed = "attackSpeed";
inline const std::string kRunLayer = "Run Layer";

}  // namespace game::anim_names
