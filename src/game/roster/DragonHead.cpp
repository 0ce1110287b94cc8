/*
 * Sets up a monster with one attack record and passes its execution on to the shared leap in
 * MonsterAttack.
 */
#include "game/roster/DragonHead.h"

#include "game/roster/MonsterAttack.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(DragonHead);

void DragonHead::InitSkill(SkillUnit& skills) {
    UnitBace::InitSkill(skills);
    skills.attack = MonsterAttack::Record(SkillName::ダークフレーム, AiType::chase, 1.5f, 0.8f);
    // The lambda captures this object, so the record must not be run once the monster is gone.
    skills.attack.skill = [this](UnitBace* my, UnitBace* target, Skill& skill,
                                 const SkillPara& para) { MyAttack(my, target, skill, para); };
}

void DragonHead::MyAttack(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para) {
    MonsterAttack::Leap(my, target, skill, para);
}

}  // namespace game
