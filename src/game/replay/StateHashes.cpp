#include "game/replay/StateHashes.h"

#include "game/adventure/AdModeManager.h"
#include "game/control/PlayerManager.h"
#include "game/frame/GameManager.h"
#include "game/runes/RuneManager.h"
#include "game/units/BuffBase.h"
#include "game/units/UnitBace.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/StateHash.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"

namespace game {

namespace {

void AddSkill(platform::StateHash& h, const Skill& s) {
    h.Add(s.nowCoolTime);
    h.Add(s.nowKeepTime);
    h.Add(s.nowChargePara);
    h.Add(s.nowNextTime);
    h.Add(s.nowNextIndex);
    h.Add(s.nowUseTimes);
}

void AddUnit(platform::StateHash& h, const UnitBace& u) {
    h.Add(static_cast<int>(u.unitName));
    if (u.trs) h.Add(u.trs->position());
    h.Add(u.hp);
    h.Add(u.hpMax);
    h.Add(u.mp);
    h.Add(u.mpMax);
    h.Add(u.attack);
    h.Add(u.armor);
    h.Add(u.move);
    h.Add(u.lv);
    h.Add(u.fightTimer);
    h.Add(u.LastSkillTimer());
    h.Add(u.isSkilling);
    h.Add(u.isInsideGrass);
    for (const Skill* s : {&u.skills.attack, &u.skills.skill, &u.skills.ultimate, &u.skills.item})
        AddSkill(h, *s);
    h.Add(static_cast<uint64_t>(u.BuffDic.size()));
    for (const auto& [name, buff] : u.BuffDic) {
        h.Add(name);
        if (const BuffBase* b = buff.Get()) {
            h.Add(b->buffLv);
            h.Add(b->timeCount);
        }
    }
}

void AddUnits(platform::StateHash& h, const UnitList& list) {
    h.Add(static_cast<uint64_t>(list.size()));
    for (const UnitBace* u : list)
        if (u) AddUnit(h, *u);
}

}  // namespace

const char* StatePartName(int part) {
    static const char* const kNames[kStateParts] = {"units", "physics", "navigation", "random",
                                                    "run"};
    return part >= 0 && part < kStateParts ? kNames[part] : "?";
}

StateHashes HashState(platform::World& world) {
    StateHashes out;
    {
        platform::StateHash h;
        if (const GameManager* gm = GameManager::Instance()) {
            AddUnits(h, gm->friendsBaceList);
            AddUnits(h, gm->enemyBaceList);
        }
        out.part[static_cast<int>(StatePart::units)] = h.value();
    }
    if (const auto* p = world.FindSystem<platform::PhysicsSystem>())
        out.part[static_cast<int>(StatePart::physics)] = p->stateDigest();
    if (const auto* n = world.FindSystem<platform::NavigationSystem>())
        out.part[static_cast<int>(StatePart::navigation)] = n->stateDigest();
    out.part[static_cast<int>(StatePart::random)] = platform::Random::stateDigest();
    {
        platform::StateHash h;
        const platform::World::Clock& c = world.clock();
        h.Add(c.time);
        h.Add(c.fixedTime);
        h.Add(c.timeScale);
        h.Add(world.activeSceneIndex());
        h.Add(static_cast<uint64_t>(world.objects().size()));
        if (const PlayerManager* pm = PlayerManager::Instance()) {
            h.Add(pm->allAuto);
            h.Add(pm->battleAuto);
            h.Add(pm->isnoTouch);
        }
        if (const RuneManager* rm = RuneManager::Instance())
            for (const auto& [name, count] : rm->RunesCount) {
                h.Add(static_cast<int>(name));
                h.Add(count);
            }
        if (const AdModeManager* ad = AdModeManager::Instance()) {
            const RunRecord& r = ad->record;
            h.Add(static_cast<int>(ad->QuestStatus()));
            h.Add(r.fightCount);
            h.Add(r.cleared);
            h.Add(r.heroFell);
            for (int64_t d : r.heroDamage) h.Add(d);
            h.Add(r.fieldDamage);
            h.Add(r.otherFriendlyDamage);
        }
        out.part[static_cast<int>(StatePart::run)] = h.value();
    }
    return out;
}

}  // namespace game
