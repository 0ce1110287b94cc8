#pragma once
// The parameters of one touch (one hit of a skill animation), built by the unit for each
// Touch event and handed to the skill's action. Not stored: bulletPos is valid during the
// action only.
namespace platform {
class Node;
}

namespace game {

struct SkillPara {
    float power = 1;                      // damage and mana-cost multiplier of this touch
    platform::Node* bulletPos = nullptr;  // launch anchor
    float angle = 0;                      // tilt of the spawned effect, degrees
    float keepTime = 0;                   // the skill's nowKeepTime at the touch
    float chargePara = 0;                 // the skill's nowChargePara at the touch
};

}  // namespace game
