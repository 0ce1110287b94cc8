/*
 * Gives this monster the MeleeStrike pattern as its attack, through a record built in InitSkill.
 */
#include "game/roster/SkeletonBigHead.h"

#include "game/roster/MonsterAttack.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(SkeletonBigHead);

void SkeletonBigHead::InitSkill(SkillUnit& skills) {
    UnitBace::InitSkill(skills);
    // The 1.5 is the record's range only; whether a swing hits is decided by the unit's
    // attackDistance in MeleeStrike, so tune both together.
    skills.attack = MonsterAttack::Record(SkillName::斬撃, AiType::chase, 1.5f, 0.5f);
    skills.attack.skill = [this](UnitBace* my, UnitBace* target, Skill& skill,
                                 const SkillPara& para) { MyAttack(my, target, skill, para); };
}

void SkeletonBigHead::MyAttack(UnitBace* my, UnitBace* target, Skill& skill,
                               const SkillPara& para) {
    MonsterAttack::MeleeStrike(my, target, skill, para);
}

}  // namespace game
