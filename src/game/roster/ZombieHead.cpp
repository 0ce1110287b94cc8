/*
 * Builds the unit's attack record and routes its use to the shared flame dash, leaving the other
 * skill slots as the base class set them.
 */
#include "game/roster/ZombieHead.h"

#include "game/roster/MonsterAttack.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(ZombieHead);

void ZombieHead::InitSkill(SkillUnit& skills) {
    UnitBace::InitSkill(skills);
    skills.attack = MonsterAttack::Record(SkillName::ダークフレーム, AiType::keepHome, 3.0f, 1.2f);
    // Bound after the record is assigned, since that assignment replaces the whole slot, callable
    // included.
    skills.attack.skill = [this](UnitBace* my, UnitBace* target, Skill& skill,
                                 const SkillPara& para) { MyAttack(my, target, skill, para); };
}

void ZombieHead::MyAttack(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para) {
    MonsterAttack::FlameDash(my, target, skill, para);
}

}  // namespace game
