/*
 * Gives this monster the FlameDash pattern as its attack, through a record built in InitSkill.
 */
#include "game/roster/SkeletonFireKing.h"

#include "game/roster/MonsterAttack.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(SkeletonFireKing);

void SkeletonFireKing::InitSkill(SkillUnit& skills) {
    UnitBace::InitSkill(skills);
    // The 3 sets both the flame's range and the length of the dash: at speed 5 each takes 0.6 s,
    // half the 1.2 s cooldown.
    skills.attack = MonsterAttack::Record(SkillName::ダークフレーム, AiType::keepHome, 3.0f, 1.2f);
    skills.attack.skill = [this](UnitBace* my, UnitBace* target, Skill& skill,
                                 const SkillPara& para) { MyAttack(my, target, skill, para); };
}

void SkeletonFireKing::MyAttack(UnitBace* my, UnitBace* target, Skill& skill,
                                const SkillPara& para) {
    MonsterAttack::FlameDash(my, target, skill, para);
}

}  // namespace game
