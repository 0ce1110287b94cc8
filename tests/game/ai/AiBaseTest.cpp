// The controller's skill list, skill pass, casting with cooldown extras, direct movement,
// the contact re-plan and its start and stop operations.
#include <gtest/gtest.h>

#include <cmath>

#include "game/support/AiTestWorld.h"
#include "game/units/SkillMoveBase.h"
#include "platform/anim/Animator.h"
#include "platform/core/Node.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

using ai_test::AiTestWorld;
using ai_test::MakeSkill;
using game::AiType;
using game::SkillAni;
using game::SkillName;
using platform::Vec3;

namespace {

// Reads a cast from its trace, the cooldown it starts. This works as long as the skill had no
// cooldown running before the pass.
bool Cast(const game::Skill& s) { return s.nowCoolTime > 0; }

// Walking, running or dashing, whichever the unit's speed makes it.
bool Gaits(const game::UnitBace& u) {
    return u.anim->GetBool("walk") || u.anim->GetBool("run") || u.anim->GetBool("dash");
}

}  // namespace

// The entry's flags take out the attack and item slots only, so the order left is the skill slot,
// then the attack list, then the item list. A size of 3 also shows that the empty ultimate slot
// and the empty list entry were left out.
TEST(AiInit, SpawnFlagsGateSlotsButNotListsAndEmptySlotsAreNeverAppended) {
    AiTestWorld w;
    game::UnitBace* m = w.Unit({0, 0, 0}, w.Enemies());
    m->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1);
    m->skills.skill = MakeSkill(SkillAni::skill, 3, 1);
    // ultimate stays an empty slot (skillName no)
    m->skills.item = MakeSkill(SkillAni::item, 3, 1);
    m->skills.attackList.push_back(MakeSkill(SkillAni::attack, 2, 1));
    m->skills.attackList.push_back(game::Skill{});  // empty entry
    m->skills.itemList.push_back(MakeSkill(SkillAni::item, 2, 1));

    game::SpawnEnemDate entry;
    entry.attackAble = false;
    entry.skillAble = true;
    entry.itemAble = false;
    game::AiBase* ai = AiTestWorld::Ai(m);
    ai->Init(&entry);

    ASSERT_EQ(ai->skills.size(), 3u);
    // Addresses are compared because the AI points at the unit's own Skill objects. Fill the lists
    // before Init: growing one later could move its entries away from under these pointers.
    EXPECT_EQ(ai->skills[0], &m->skills.skill);
    EXPECT_EQ(ai->skills[1], &m->skills.attackList[0]);
    EXPECT_EQ(ai->skills[2], &m->skills.itemList[0]);
    // skillColdPlus was not set on the entry, so this is the entry's default. With no entry at all
    // it is 0, as checked at the end.
    EXPECT_FLOAT_EQ(ai->skillColdPlus, 1.0f);
    EXPECT_FLOAT_EQ(ai->aiStopDis, game::GameManager::AiStopDis);

    // Without an entry every non-empty slot comes first, in slot order.
    game::UnitBace* c = w.Unit({5, 0, 0}, w.Friends());
    c->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1);
    c->skills.item = MakeSkill(SkillAni::item, 3, 1);
    AiTestWorld::Ai(c)->Init(nullptr);
    ASSERT_EQ(AiTestWorld::Ai(c)->skills.size(), 2u);
    EXPECT_EQ(AiTestWorld::Ai(c)->skills[1], &c->skills.item);
    EXPECT_FLOAT_EQ(AiTestWorld::Ai(c)->skillColdPlus, 0.0f);
}

TEST(AiInit, EmptySkillListPlansNothingAndStandsStill) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 5}, w.Friends());
    game::UnitBace* m = w.Unit({0, 0, 0}, w.Enemies());
    m->target = hero;
    game::AiBase* ai = AiTestWorld::Ai(m);
    ai->Init(nullptr);
    EXPECT_TRUE(ai->skills.empty());
    EXPECT_EQ(ai->runingSkill, nullptr);
    EXPECT_EQ(ai->aiTypeNow, AiType::no);
    w.Step(3);  // six passes
    EXPECT_FALSE(ai->move);
    EXPECT_LT(Vec3::Distance(m->transform().position(), {0, 0, 0}), 1e-5f);
}

TEST(AiPass, HeroPaysEightTenthsMoreMana) {
    struct Case {
        bool hero;
        int mp;
        bool cast;
    };
    // A cost of 6 becomes 6 * 1.8 = 10.8 for the hero, yet 10 mana is enough and 9 is not, so the
    // fraction is dropped. Other units pay the plain 6.
    const Case cases[] = {{true, 10, true}, {true, 9, false}, {false, 6, true}, {false, 5, false}};
    for (const Case& c : cases) {
        AiTestWorld w;
        game::UnitBace* u = w.Unit({0, 0, 0}, c.hero ? w.Friends() : w.Enemies());
        game::UnitBace* foe = w.Unit({0, 0, 1}, c.hero ? w.Enemies() : w.Friends());
        // Plenty of hp keeps the foe out of the hero's weak-target rule, which would hold the
        // skill back whatever the mana.
        foe->hp = 10000;
        if (c.hero) w.pm->SetHero(u);
        u->target = foe;
        u->skills.skill = MakeSkill(SkillAni::skill, 2, 1, /*cost*/ 6);
        u->mp = c.mp;
        game::AiBase* ai = AiTestWorld::Ai(u);
        ai->Init(nullptr);
        ai->Run();
        EXPECT_EQ(Cast(u->skills.skill), c.cast) << "hero " << c.hero << " mp " << c.mp;
    }
}

TEST(AiPass, HeroFinishesWeakTargetsWithItsAttackSlotOnly) {
    struct Case {
        int targetHp;  // the hero's attack is set to 40
        bool skillCast;
    };
    // The limit is inclusive: 40 hp against an attack of 40 counts as weak, and 41 does not.
    for (const Case c : {Case{40, false}, Case{39, false}, Case{41, true}}) {
        AiTestWorld w;
        game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
        game::UnitBace* foe = w.Unit({0, 0, 1}, w.Enemies());
        w.pm->SetHero(hero);
        hero->attack = 40;
        foe->hp = c.targetHp;
        hero->target = foe;
        hero->skills.attack = MakeSkill(SkillAni::attack, 2, 1);
        hero->skills.attack.disAble = true;  // cooling: skipped
        hero->skills.skill = MakeSkill(SkillAni::skill, 2, 1);
        game::AiBase* ai = AiTestWorld::Ai(hero);
        ai->Init(nullptr);
        ai->Run();
        // With the attack slot cooling, a weak target gets no cast at all: the hero waits for its
        // attack instead of spending the skill.
        EXPECT_EQ(Cast(hero->skills.skill), c.skillCast) << c.targetHp;
        EXPECT_FALSE(Cast(hero->skills.attack));
    }
    // The attack slot itself is never held back.
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
    game::UnitBace* foe = w.Unit({0, 0, 1}, w.Enemies());
    w.pm->SetHero(hero);
    foe->hp = 1;
    hero->target = foe;
    hero->skills.attack = MakeSkill(SkillAni::attack, 2, 1);
    AiTestWorld::Ai(hero)->Init(nullptr);
    AiTestWorld::Ai(hero)->Run();
    EXPECT_TRUE(Cast(hero->skills.attack));
}

TEST(AiPass, CastsOnlyAtTargetsWithinNinetyDegreesOfFacing) {
    for (float deg : {0.0f, 80.0f, 100.0f, 180.0f}) {
        AiTestWorld w;
        game::UnitBace* m = w.Unit({0, 0, 0}, w.Enemies());  // faces +z
        const float r = deg * platform::kDeg2Rad;
        // Sine on x and cosine on z put the foe exactly 1 unit away at every angle, inside the
        // reach of 1.5, so only the facing can stop the cast.
        game::UnitBace* foe = w.Unit({std::sin(r), 0, std::cos(r)}, w.Friends());
        m->target = foe;
        m->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1);
        game::AiBase* ai = AiTestWorld::Ai(m);
        ai->Init(nullptr);
        ai->Run();
        const bool cast = deg <= 90;
        EXPECT_EQ(Cast(m->skills.attack), cast) << deg;
        if (!cast) {
            // It plans a chase instead and starts turning towards the goal.
            EXPECT_LT(Vec3::Distance(ai->targetPos, foe->transform().position()), 1e-4f);
            EXPECT_TRUE(m->isRotate) << deg;
        }
    }
}

TEST(AiPass, RangeAndReadinessStopThePassAtTheFirstEntry) {
    AiTestWorld w;
    game::UnitBace* m = w.Unit({0, 0, 0}, w.Enemies());
    game::UnitBace* foe = w.Unit({0, 0, 2}, w.Friends());
    m->target = foe;
    m->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1);  // out of range at 2
    m->skills.skill = MakeSkill(SkillAni::skill, 3, 1);       // would reach
    game::AiBase* ai = AiTestWorld::Ai(m);
    ai->Init(nullptr);
    ai->Run();
    EXPECT_FALSE(Cast(m->skills.skill));  // later entries are not looked at
    EXPECT_FALSE(Cast(m->skills.attack));

    // A skipped (disabled) attack lets the pass reach the skill, which is cast.
    m->skills.attack.disAble = true;
    ai->Run();
    EXPECT_TRUE(Cast(m->skills.skill));
    EXPECT_EQ(ai->runingSkill, &m->skills.skill);
    EXPECT_EQ(m->runningSkill, &m->skills.skill);
}

TEST(AiCast, MonsterCooldownGetsModeFloorAndSpawnExtraCompanionDoesNot) {
    struct Case {
        bool monster;
        float coolTime;
        float expected;
    };
    // The chase floor of 0.5 is added to the short cooldown, 0.3 + 0.5 + 1 = 1.8, but not to the
    // long one, 2 + 1 = 3. The companion keeps its bare 0.3.
    const Case cases[] = {{true, 0.3f, 1.8f}, {true, 2.0f, 3.0f}, {false, 0.3f, 0.3f}};
    for (const Case& c : cases) {
        AiTestWorld w;
        game::UnitBace* u = w.Unit({0, 0, 0}, c.monster ? w.Enemies() : w.Friends());
        game::UnitBace* foe = w.Unit({0, 0, 1}, c.monster ? w.Friends() : w.Enemies());
        u->target = foe;
        u->skills.attack = MakeSkill(SkillAni::attack, 1.5f, c.coolTime);
        game::SpawnEnemDate entry;
        entry.skillColdPlus = 1;
        game::AiBase* ai = AiTestWorld::Ai(u);
        ai->Init(c.monster ? &entry : nullptr);
        // Init already makes a plan, which sets this value before the first Run. It holds for the
        // companion too, so its unchanged cooldown is not due to a missing floor.
        ASSERT_FLOAT_EQ(ai->skillColdPlusAiType, 0.5f);  // chase floor from the first plan
        ai->Run();
        EXPECT_NEAR(u->skills.attack.nowCoolTime, c.expected, 1e-5f) << c.coolTime;
    }
}

TEST(AiCast, ASkillCastPastASkippedEntryIsNotCancelledByTheMovePlanThatFollows) {
    // The target stands beyond the arrival distance but within the skill's reach, so the
    // plan after the cast wants to walk on.
    for (bool hero : {false, true}) {
        // Uses the full unit fixture because the cast has to play on until its clip's touch calls
        // the effect, not just start.
        game_test::UnitFixture f;
        game::UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, hero ? f.Friends() : f.Enemies());
        game::UnitBace* foe =
            f.Spawn("TestUnit", {0, 0, 2.5f}, hero ? f.Enemies() : f.Friends(), {0, 0, 0});
        ASSERT_TRUE(u && foe);
        if (hero) {
            f.WithParty(u);
            f.party->allAuto = f.party->battleAuto = true;  // it keeps the hero's AI running
        }
        foe->hpMax = foe->hp = 10000;  // no weak target for the hero to finish
        u->target = foe;
        u->skills.attack = MakeSkill(SkillAni::attack, 3, 2);
        // The running cooldown alone is not enough here: CheckSkillUseble turns it into the
        // disAble flag, which makes the pass step over the entry.
        u->skills.attack.nowCoolTime = 2;  // cooling, so the pass skips it
        u->CheckSkillUseble(u->skills.attack);
        ASSERT_TRUE(u->skills.attack.disAble);
        game::Skill& sk = u->skills.skill;
        sk = MakeSkill(SkillAni::skill, 3, 4);
        int hits = 0;
        // The effect is replaced by a counter, so hits separates a cast that reached its touch
        // from one that merely began.
        sk.skill = [&](game::UnitBace*, game::UnitBace*, game::Skill&, const game::SkillPara&) {
            ++hits;
        };
        game::AiBase* ai = AiTestWorld::Ai(u);
        ai->Init(nullptr);
        ai->CancelInvoke("Run");  // one pass, run by hand
        ai->Run();
        EXPECT_EQ(ai->runingSkill, &sk) << hero;
        EXPECT_EQ(u->runningSkill, &sk) << hero << ": still casting";
        EXPECT_TRUE(u->isSkilling) << hero;
        // There is no entry and so no spawn extra, and 4 s is long enough to get no mode floor.
        // The monster therefore shows the same plain 4 as the hero.
        EXPECT_FLOAT_EQ(sk.nowCoolTime, 4) << hero << ": the whole cooldown";
        f.Step(0.8f);
        EXPECT_EQ(hits, 1) << hero << ": the clip's touch lands";
    }
}

TEST(AiCast, SpawnEntryOverridesTheSlotModeOnly) {
    AiTestWorld w;
    game::UnitBace* m = w.Unit({0, 0, 0}, w.Enemies());
    m->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1, 0, AiType::chase);
    m->skills.attackList.push_back(MakeSkill(SkillAni::attack, 1.5f, 1, 0, AiType::chase));
    game::SpawnEnemDate entry;
    entry.attackAi = AiType::around;
    game::AiBase* ai = AiTestWorld::Ai(m);
    ai->Init(&entry);
    // The list entry is an attack with the same values as the slot, yet keeps its own chase. The
    // override follows the slot itself, not the kind of skill.
    EXPECT_EQ(ai->SetAiType(m->skills.attack), AiType::around);
    EXPECT_EQ(ai->SetAiType(m->skills.attackList[0]), AiType::chase);
}

TEST(AiMove, DirectWalkUsesWholeHundredsOfTheMoveStat) {
    struct Case {
        int moveStat;
        float walked;  // in one second at MoveSpeed 1
    };
    // Integer division drops the remainder: 350 / 100 is 3, so it walks no farther than 300 does,
    // and 99 / 100 is 0, so the unit stays put.
    const Case cases[] = {{99, 0}, {100, 1}, {150, 1}, {300, 3}, {350, 3}};
    for (const Case& c : cases) {
        AiTestWorld w;
        game::UnitBace* u = w.Unit({0, 0, 0}, w.Enemies());
        u->move = c.moveStat;
        game::AiBase* ai = AiTestWorld::Ai(u);
        ai->my = u;  // attached without a skill pass: only the fixed step runs
        ai->move = true;
        ai->targetPos = {0, 0, 50};
        w.Step(1);
        EXPECT_NEAR(u->transform().position().z, c.walked, 0.03f) << c.moveStat;
    }
}

TEST(AiMove, DirectWalkDoesNotOvershootAndFacesTheGoal) {
    AiTestWorld w;
    game::UnitBace* u = w.Unit({0, 0, 0}, w.Enemies());
    // At 3 units a second the goal, 1 unit away, is passed within the first second unless the step
    // is cut short on arrival.
    u->move = 300;
    game::AiBase* ai = AiTestWorld::Ai(u);
    ai->my = u;
    ai->move = true;
    ai->targetPos = {1, 0, 0};
    w.Step(1);
    EXPECT_LT(Vec3::Distance(u->transform().position(), {1, 0, 0}), 1e-5f);
    // The new goal lies straight along -z from where the unit now stands. In 0.1 s it covers only
    // about 0.3 of the 5 units, so the facing is checked while it is still walking.
    ai->targetPos = {1, 0, -5};
    w.Step(0.1f);
    EXPECT_LT(Vec3::Angle(u->transform().forward(), {0, 0, -1}), 1.0f);
}

TEST(AiMove, SetDestinationWalksRandomDirectlyAndChaseByAgent) {
    for (AiType mode : {AiType::random, AiType::runAway, AiType::chase, AiType::around}) {
        AiTestWorld w;
        game::UnitBace* m = w.Unit({0, 0, 0}, w.Enemies());
        game::UnitBace* foe = w.Unit({0, 0, 8}, w.Friends());
        m->target = foe;
        m->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1, 0, mode);
        game::AiBase* ai = AiTestWorld::Ai(m);
        ai->Init(nullptr);
        ai->Run();
        // The move flag tells who does the walking: true means the controller's own fixed step,
        // false means the goal was left to the agent.
        const bool direct = mode == AiType::random || mode == AiType::runAway;
        EXPECT_EQ(ai->move, direct) << int(mode);
    }
}

TEST(AiMove, TheAgentWalksAtMoveSpeedTimesTheMoveStatOverAHundred) {
    struct Case {
        float moveSpeed;
        int moveStat;
        float agentSpeed;  // a float division: no whole hundreds here
    };
    // Unlike the direct walk, the remainder counts here: 0.5 * 150 / 100 = 0.75, and a stat of 99
    // still walks at 0.99.
    const Case cases[] = {{1, 300, 3}, {0.5f, 150, 0.75f}, {1, 99, 0.99f}};
    for (const Case& c : cases) {
        game_test::UnitFixture f;
        platform::GameObject* floor = f.world().CreateObject("floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the units stand.
        // The mesh is built before they spawn, so that the agent has ground to be on from its
        // first frame.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<platform::BoxCollider>()->size = {40, 1, 40};
        ASSERT_TRUE(f.world().System<platform::NavigationSystem>().BuildFromWorld({}));
        game::UnitBace* m = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
        game::UnitBace* foe = f.Spawn("TestUnit", {0, 0, 10}, f.Friends());
        ASSERT_TRUE(m && foe && m->nav);
        m->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1);  // chase, out of reach
        m->SetMoveSpeed(c.moveSpeed);
        m->move = c.moveStat;
        m->target = foe;
        game::AiBase* ai = AiTestWorld::Ai(m);
        ai->Init(nullptr);
        f.Frames(1);  // the first pass runs at once
        ASSERT_TRUE(m->nav->isOnNavMesh());
        EXPECT_FALSE(ai->move) << c.moveStat << ": the agent walks, not the controller";
        EXPECT_FALSE(m->nav->isStopped) << c.moveStat;
        EXPECT_NEAR(m->nav->speed, c.agentSpeed, 1e-5f) << c.moveStat;
        const Vec3 goal = m->nav->destination();
        // Only the distance on the ground is compared, so a small difference in the height of the
        // mesh does not matter.
        EXPECT_LT(std::hypot(goal.x, goal.z - 10), 0.05f) << c.moveStat;
        EXPECT_TRUE(Gaits(*m)) << c.moveStat;

        f.Step(1);
        const float walked = m->transform().position().z;
        // The lower bound leaves a quarter of the distance for getting up to speed: at 3 units a
        // second anything from 2.25 to 3.05 passes.
        EXPECT_GT(walked, c.agentSpeed * 0.75f) << c.moveStat;
        EXPECT_LT(walked, c.agentSpeed + 0.05f) << c.moveStat;

        // Within the arrival distance the agent is stopped and the unit stands.
        foe->transform().SetPosition(m->transform().position() + Vec3{0, 0, 1.2f});
        m->skills.attack.spellDistance = 1;  // still out of reach: the pass plans
        // Passes come every half second, so 0.6 s is sure to contain one that sees the new
        // position.
        f.Step(0.6f);
        EXPECT_TRUE(m->nav->isStopped) << c.moveStat;
        EXPECT_FALSE(Gaits(*m)) << c.moveStat;
    }
}

TEST(AiContact, ReplansAtOnceThenHoldsHalfASecond) {
    AiTestWorld w;
    game::UnitBace* m = w.Unit({0, 0, 0}, w.Enemies());
    game::UnitBace* foe = w.Unit({0, 0, 6}, w.Friends());
    m->target = foe;
    m->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1, 0, AiType::random);
    game::AiBase* ai = AiTestWorld::Ai(m);
    ai->Init(nullptr);
    ai->CancelInvoke("Run");  // contacts only
    platform::GameObject* wall = w.f.world().CreateObject("Wall");
    wall->SetTag("obj");
    auto* box = wall->AddComponent<platform::BoxCollider>();
    platform::GameObject* floor = w.f.world().CreateObject("Floor");  // untagged
    auto* floorBox = floor->AddComponent<platform::BoxCollider>();

    // Not walking directly: contacts are ignored.
    ai->move = false;
    ai->OnTriggerStay(*box);
    EXPECT_FLOAT_EQ(ai->colLoop, 0);

    ai->move = true;
    ai->targetPos = {3, 0, 3};
    // The foe is straight ahead on +z, where the unit already faces, so this call leaves no turn
    // in progress.
    m->LookAtPos(foe->transform().position());  // not turning
    ai->OnTriggerStay(*floorBox);
    EXPECT_FLOAT_EQ(ai->colLoop, 0);  // only "unit" and "obj" count

    ai->OnTriggerStay(*box);
    // colLoop is the hold: it is set to 0.5 by a contact that plans, runs down with time, and
    // while it is above 0 further contacts change nothing.
    EXPECT_FLOAT_EQ(ai->colLoop, 0.5f);
    EXPECT_FLOAT_EQ(ai->navTime, 3);
    // A random plan would choose a point up to the skill's range from the foe. After a contact the
    // goal is the foe's exact position, although the mode is random.
    EXPECT_LT(Vec3::Distance(ai->targetPos, {0, 0, 6}), 1e-4f);  // the target itself

    ai->targetPos = {3, 0, 3};
    ai->OnTriggerStay(*box);
    EXPECT_LT(Vec3::Distance(ai->targetPos, {3, 0, 3}), 1e-5f);  // held

    ai->move = false;  // stand still while the hold runs out
    w.Step(0.52f);
    EXPECT_FLOAT_EQ(ai->colLoop, 0);
    ai->move = true;
    // Cleared by hand so that this contact meets the same no-turn condition as the first one.
    m->isRotate = false;
    ai->OnTriggerStay(*box);
    EXPECT_LT(Vec3::Distance(ai->targetPos, {0, 0, 6}), 1e-4f);

    ai->OnTriggerEnter(*box);
    EXPECT_TRUE(ai->coling);
    ai->OnTriggerExit(*box);
    EXPECT_FALSE(ai->coling);
}

TEST(AiLifecycle, ExitForgetsStopKeepsAndInitAppendsAgain) {
    AiTestWorld w;
    game::UnitBace* m = w.Unit({0, 0, 0}, w.Enemies());
    m->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1);
    game::AiBase* ai = AiTestWorld::Ai(m);
    ai->Init(nullptr);
    // A marker value: it survives both StopAi and ExitAi, so whoever reuses the controller finds
    // the old chase time.
    ai->pingPChaseTime = 1.5f;
    ai->StopAi();
    EXPECT_EQ(ai->my, nullptr);
    // StopAi only detaches the unit, which is why SartAi can take it up again with its skill list
    // intact.
    EXPECT_EQ(ai->skills.size(), 1u);
    ai->Run();  // detached: nothing happens
    EXPECT_FALSE(Cast(m->skills.attack));
    ai->SartAi();
    EXPECT_EQ(ai->my, m);
    // Init does not clear the list first, so calling it again without ExitAi leaves the same skill
    // in it twice.
    ai->Init(nullptr);
    EXPECT_EQ(ai->skills.size(), 2u);  // appended again

    // Damage reaches the controller through a hook on the unit, which sets lobbyBattleTime to 1
    // even when there is no attacker.
    m->TakeDamage(1, nullptr, game::DamageType::attack);
    EXPECT_FLOAT_EQ(ai->lobbyBattleTime, 1);

    ai->ExitAi();
    EXPECT_EQ(ai->my, nullptr);
    EXPECT_TRUE(ai->skills.empty());
    EXPECT_EQ(ai->aiTypeNow, AiType::no);
    EXPECT_EQ(ai->runingSkill, nullptr);
    EXPECT_FLOAT_EQ(ai->aiStopDis, 0);
    EXPECT_FLOAT_EQ(ai->pingPChaseTime, 1.5f);  // kept
    EXPECT_FALSE(ai->IsInvoking("Run"));
    // Reset first, since the 1 left by the earlier hit would look like a hook that still works.
    ai->lobbyBattleTime = 0;
    m->TakeDamage(1, nullptr, game::DamageType::attack);
    EXPECT_FLOAT_EQ(ai->lobbyBattleTime, 0);  // the hook is gone
}

TEST(AiPass, StickDashAndDeathHoldThePass) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
    w.pm->SetHero(hero);
    game::UnitBace* foe = w.Unit({0, 0, 9}, w.Enemies());
    hero->target = foe;
    // Random mode walks directly, so a pass that plans sets move to true. The flag serves as the
    // sign of a plan in all the steps below.
    hero->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1, 0, AiType::random);
    game::AiBase* ai = AiTestWorld::Ai(hero);
    ai->Init(nullptr);
    ai->CancelInvoke("Run");

    // The stick moves the hero: the pass plans nothing and stops any direct walk.
    w.pm->isPlayerMove = 0.1f;
    // Set beforehand so that the pass has a walk to stop; the unchanged goal then shows that no
    // new one was planned.
    ai->move = true;
    const Vec3 goal = ai->targetPos;
    ai->Run();
    EXPECT_FALSE(ai->move);
    EXPECT_LT(Vec3::Distance(ai->targetPos, goal), 1e-5f);
    w.pm->isPlayerMove = 0;

    // A running dash owns the unit.
    ASSERT_NE(hero->skillMov.Get(), nullptr);
    hero->skillMov->start = true;
    ai->Run();
    EXPECT_FALSE(ai->move);
    hero->skillMov->start = false;
    ai->Run();
    EXPECT_TRUE(ai->move);  // random walks directly

    // Off its side (dead), nothing happens.
    ai->move = false;
    // The pass just before this did plan a walk with the same foe and skill, so leaving the side
    // is the only change that can hold it.
    hero->SetGroup(nullptr);
    ai->Run();
    EXPECT_FALSE(ai->move);
}
