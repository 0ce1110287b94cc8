#pragma once
// A unit's five skill slots and, per slot kind, the alternative skills added at run time.
// The lists are deques: appending never moves existing records, so pointers to them (the
// running skill, the AI's skill list) stay valid for the unit's lifetime. Only the five
// slots are content fields; the lists start empty.
#include <deque>

#include "game/units/Skill.h"

namespace game {

struct SkillUnit {
    Skill passive, attack, skill, ultimate, item;
    std::deque<Skill> passiveList, attackList, skillList, ultimateList, itemList;

    Skill& Slot(SkillAni a) {
        switch (a) {
            case SkillAni::attack: return attack;
            case SkillAni::skill: return skill;
            case SkillAni::ultimate: return ultimate;
            case SkillAni::item: return item;
            case SkillAni::passive:
            default: return passive;
        }
    }
    std::deque<Skill>& List(SkillAni a) {
        switch (a) {
            case SkillAni::attack: return attackList;
            case SkillAni::skill: return skillList;
            case SkillAni::ultimate: return ultimateList;
            case SkillAni::item: return itemList;
            case SkillAni::passive:
            default: return passiveList;
        }
    }

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("passive", &SkillUnit::passive)
            .Field("attack", &SkillUnit::attack)
            .Field("skill", &SkillUnit::skill)
            .Field("ultimate", &SkillUnit::ultimate)
            .Field("item", &SkillUnit::item);
    }
};

}  // namespace game
