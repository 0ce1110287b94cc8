#pragma once
// One skill record: static data (content or a unit kit), run-time counters and the three
// callables a kit binds. Records are identified by address: a unit's slots and lists own
// theirs (see SkillUnit), the running skill and the AI's list point at them.
#include <functional>
#include <vector>

#include "game/frame/GameConfRecords.h"
#include "game/frame/GameEnums.h"
#include "game/units/SkillPara.h"
#include "platform/anim/AnimationClip.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace game {

class UnitBace;
struct Skill;

/// The action of a skill, run by every touch: (caster, caster's target, skill, touch).
using SkillAction =
    std::function<void(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& para)>;
/// Install / removal hook: (unit, skill).
using SkillHook = std::function<void(UnitBace* my, Skill& skill)>;

struct Skill {
    SkillName skillName = SkillName::no;  // no = empty slot: its timers never run
    SpellType spell = SpellType::no;
    SkillAni skillAni = SkillAni::passive;
    SkillType skillType = SkillType::attackSolo;
    std::vector<platform::Ref<platform::Node>> effList;
    const platform::AnimationClip* overrClip = nullptr;
    bool canMove = true;
    AiType aiType = AiType::chase;
    float spellDistance = 1.5f;
    int max = 2;
    int lv = 1;
    int cost = 0;        // mana per touch, times the touch's power
    float coolTime = 0;  // seconds
    float keepTime = 0;  // longest hold that accumulates; 0 = not a held skill
    float chargePara = 0;
    float nextTime = 1.5f;  // combo window of attack skills, seconds
    int useTimes = 0;       // 0 = unlimited
    bool disAble = false;
    TemplateRef keepEffect;  // effect held at an anchor while the skill is held
    bool isKeeping = false;
    float nowKeepTime = 0;
    float nowChargePara = 0;
    float nowCoolTime = 0;
    float nowNextTime = 0;
    int nowNextIndex = 0;  // combo step 0, 1, 2
    int nowUseTimes = 0;
    SkillAction skill;
    SkillHook inIt;
    SkillHook desIt;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("skillName", &Skill::skillName)
            .Field("spell", &Skill::spell)
            .Field("skillAni", &Skill::skillAni)
            .Field("skillType", &Skill::skillType)
            .Field("effList", &Skill::effList)
            .Field("overrClip", &Skill::overrClip)
            .Field("canMove", &Skill::canMove)
            .Field("aiType", &Skill::aiType)
            .Field("spellDistance", &Skill::spellDistance)
            .Field("max", &Skill::max)
            .Field("lv", &Skill::lv)
            .Field("cost", &Skill::cost)
            .Field("coolTime", &Skill::coolTime)
            .Field("keepTime", &Skill::keepTime)
            .Field("chargePara", &Skill::chargePara)
            .Field("nextTime", &Skill::nextTime)
            .Field("useTimes", &Skill::useTimes)
            .Field("disAble", &Skill::disAble)
            .Field("keepEffect", &Skill::keepEffect)
            .Field("isKeeping", &Skill::isKeeping)
            .Field("nowKeepTime", &Skill::nowKeepTime)
            .Field("nowChargePara", &Skill::nowChargePara)
            .Field("nowCoolTime", &Skill::nowCoolTime)
            .Field("nowNextTime", &Skill::nowNextTime)
            .Field("nowNextIndex", &Skill::nowNextIndex)
            .Field("nowUseTimes", &Skill::nowUseTimes);
    }
};

}  // namespace game
