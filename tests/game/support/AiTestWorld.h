#pragma once
// A headless world for controller tests: the game frame (UnitFixture), a party manager, and
// bare units built in code (a capsule trigger, a UnitBace, its controller) whose skills the
// test writes itself, so every number in a test is visible in the test.
#include "game/ai/AiBase.h"
#include "game/control/PlayerManager.h"
#include "game/support/UnitFixture.h"
#include "game/units/UnitBace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

namespace ai_test {

inline game::Skill MakeSkill(game::SkillAni slot, float spellDistance, float coolTime, int cost = 0,
                             game::AiType aiType = game::AiType::chase,
                             game::SkillName name = game::SkillName::斬撃) {
    game::Skill s;
    s.skillName = name;
    s.skillAni = slot;
    s.spell = game::SpellType::click;
    s.spellDistance = spellDistance;
    s.coolTime = coolTime;
    s.cost = cost;
    s.aiType = aiType;
    return s;
}

class AiTestWorld {
public:
    AiTestWorld() {
        platform::GameObject* o = f.world().CreateObject("PlayerManager");
        pm = o->AddComponent<game::PlayerManager>();
        pm->Init();
    }

    /// A bare unit at pos facing lookAt, initialised and put on side (nullptr: none).
    game::UnitBace* Unit(platform::Vec3 pos, game::ColliderList* side,
                         platform::Vec3 lookAt = {0, 0, 1e6f}) {
        platform::GameObject* o = f.world().CreateObject("AiTestUnit");
        o->transform().SetPosition(pos);
        o->transform().LookAt({lookAt.x, pos.y, lookAt.z});
        auto* c = o->AddComponent<platform::CapsuleCollider>();
        c->radius = 0.5f;
        c->height = 2;
        auto* u = o->AddComponent<game::UnitBace>();
        u->Init();
        u->SetGroup(side);
        return u;
    }

    static game::AiBase* Ai(game::UnitBace* u) { return u->ai.Get(); }

    game::ColliderList* Friends() { return f.Friends(); }
    game::ColliderList* Enemies() { return f.Enemies(); }
    void Step(float s) { f.Step(s); }

    game_test::UnitFixture f;
    game::PlayerManager* pm = nullptr;
};

}  // namespace ai_test
