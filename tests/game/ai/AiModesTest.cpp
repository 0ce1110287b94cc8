// The goal each movement mode chooses, its cooldown floor, and the ping-pong cycle.
#include <gtest/gtest.h>

#include <cmath>

#include "game/support/AiTestWorld.h"
#include "platform/core/Node.h"

using ai_test::AiTestWorld;
using ai_test::MakeSkill;
using game::AiType;
using game::SkillAni;
using platform::Vec3;

namespace {

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct ModeSetup {
    AiTestWorld w;
    game::UnitBace* m;
    game::UnitBace* foe;
    game::AiBase* ai;

    ModeSetup(AiType mode, float spellDistance, Vec3 foePos = {0, 0, 6}) {
        m = w.Unit({0, 0, 0}, w.Enemies());
        foe = w.Unit(foePos, w.Friends());
        m->target = foe;
        m->skills.attack = MakeSkill(SkillAni::attack, spellDistance, 1, 0, mode);
        ai = AiTestWorld::Ai(m);
        ai->Init(nullptr);
        ai->CancelInvoke("Run");
        ai->target = foe;
    }
};

}  // namespace

TEST(AiModes, FloorsOfEveryMode) {
    struct Case {
        AiType mode;
        float floor;
    };
    const Case cases[] = {{AiType::chase, 0.5f},   {AiType::random, 1.5f},  {AiType::runAway, 5},
                          {AiType::pingPlr, 0.5f}, {AiType::pingPud, 0.5f}, {AiType::around, 7},
                          {AiType::keepHome, 1}};
    for (const Case& c : cases) {
        ModeSetup s(c.mode, 2);
        EXPECT_FLOAT_EQ(s.ai->skillColdPlusAiType, c.floor) << int(c.mode);
    }
}

TEST(AiModes, ChaseGoesToTargetOrHomeAndStopsTurningAtHome) {
    ModeSetup s(AiType::chase, 1.5f);
    s.ai->SetTargetPos(true, false);
    EXPECT_LT(Vec3::Distance(s.ai->targetPos, {0, 0, 6}), 1e-4f);

    s.ai->target.Reset();
    s.ai->bornPos = {0, 0, 0};
    s.ai->targetPos = {0, 0, 0};  // the last goal was home and it is reached
    s.m->isRotate = true;         // a turn in progress
    s.ai->SetTargetPos(true, false);
    EXPECT_LT(Vec3::Distance(s.ai->targetPos, {0, 0, 0}), 1e-5f);
    EXPECT_TRUE(s.m->isRotate);  // LookAtPos was not called
}

TEST(AiModes, RandomPicksPointWithinRangeOfTarget) {
    ModeSetup s(AiType::random, 2);
    for (int i = 0; i < 20; ++i) {
        s.ai->SetTargetPos(false, false);
        EXPECT_LE(Flat(s.ai->targetPos, {0, 0, 6}), 2.0f + 1e-4f);
        EXPECT_FLOAT_EQ(s.ai->targetPos.y, 0);
        EXPECT_FLOAT_EQ(s.ai->navTime, 0);
    }
}

TEST(AiModes, RunAwayFleesNinetyNineUnitsAwayFromFacing) {
    ModeSetup s(AiType::runAway, 2);
    for (int i = 0; i < 30; ++i) {
        s.m->transform().SetPosition({0, 0, 0});
        s.m->transform().SetRotation({});  // facing +z
        s.ai->SetTargetPos(false, false);
        EXPECT_NEAR(Flat(s.ai->targetPos, {0, 0, 0}), 99.0f, 1e-3f);
        EXPECT_LE(s.ai->targetPos.z, 1e-3f) << "east through south to west only";
    }
    // During a pass the goal is kept until it is reached.
    const Vec3 goal = s.ai->targetPos;
    s.ai->SetTargetPos(true, false);
    EXPECT_LT(Vec3::Distance(s.ai->targetPos, goal), 1e-5f);
}

TEST(AiModes, PingPlrLegsThenChase) {
    ModeSetup s(AiType::pingPlr, 2);
    // Init planned the first leg from the unit's position, on a random side.
    ASSERT_NE(s.ai->way1PingP, s.ai->way2PingP);
    const Vec3 firstLeg = s.ai->targetPos;
    EXPECT_NEAR(std::fabs(firstLeg.x), 99.0f, 1e-3f);
    EXPECT_NEAR(firstLeg.z, 0.0f, 1e-3f);
    s.ai->SetTargetPos(true, false);  // a pass: not reached, one leg running
    EXPECT_LT(Vec3::Distance(s.ai->targetPos, firstLeg), 1e-5f);

    s.ai->SetTargetPos(false, true);  // contact: the other leg
    EXPECT_TRUE(s.ai->way1PingP && s.ai->way2PingP);
    EXPECT_NEAR(s.ai->targetPos.x, -firstLeg.x, 1e-3f);
    const Vec3 secondLeg = s.ai->targetPos;
    s.ai->SetTargetPos(true, false);  // pingPlr: the pass still keeps the leg
    EXPECT_LT(Vec3::Distance(s.ai->targetPos, secondLeg), 1e-5f);

    s.ai->SetTargetPos(false, true);  // contact: the chase
    EXPECT_FALSE(s.ai->way1PingP || s.ai->way2PingP);
    EXPECT_FLOAT_EQ(s.ai->pingPChaseTime, 2);
    EXPECT_FLOAT_EQ(s.ai->navTime, 2);
    EXPECT_LT(Vec3::Distance(s.ai->targetPos, {0, 0, 6}), 1e-4f);
}

TEST(AiModes, PingPudSecondLegEndsAtTheNextPass) {
    ModeSetup s(AiType::pingPud, 2);
    ASSERT_NE(s.ai->way1PingP, s.ai->way2PingP);
    EXPECT_NEAR(std::fabs(s.ai->targetPos.z), 99.0f, 1e-3f);
    EXPECT_NEAR(s.ai->targetPos.x, 0.0f, 1e-3f);
    s.ai->SetTargetPos(true, false);
    EXPECT_NE(s.ai->way1PingP, s.ai->way2PingP);  // first leg kept
    s.ai->SetTargetPos(false, true);              // second leg
    ASSERT_TRUE(s.ai->way1PingP && s.ai->way2PingP);
    s.ai->SetTargetPos(true, false);  // both flags equal: the pass re-plans into the chase
    EXPECT_FALSE(s.ai->way1PingP || s.ai->way2PingP);
    EXPECT_FLOAT_EQ(s.ai->pingPChaseTime, 2);

    // A running chase is not extended, and once it has run out new legs start.
    s.ai->pingPChaseTime = 0.7f;
    s.ai->SetTargetPos(false, false);
    EXPECT_FLOAT_EQ(s.ai->pingPChaseTime, 0.7f);
    s.ai->pingPChaseTime = 0;
    s.ai->SetTargetPos(false, false);
    EXPECT_NE(s.ai->way1PingP, s.ai->way2PingP);
}

TEST(AiModes, AroundKeepsAtLeastTwoFromTarget) {
    for (float spell : {1.0f, 3.0f}) {
        ModeSetup s(AiType::around, spell);
        s.ai->SetTargetPos(true, false);
        EXPECT_NEAR(Flat(s.ai->targetPos, {0, 0, 6}), std::max(spell, 2.0f), 1e-3f) << spell;
    }
}

TEST(AiModes, KeepHomeUsesRangeForTheStrayAndFourForTheLeash) {
    // Target 5 away, R = 4: a random point within the skill's range (2) of home.
    {
        ModeSetup s(AiType::keepHome, 2, {0, 0, 5});
        for (int i = 0; i < 10; ++i) {
            s.ai->navTime = 0;
            s.ai->SetTargetPos(true, false);
            EXPECT_LE(Flat(s.ai->targetPos, {0, 0, 0}), 2.0f + 1e-4f);
            EXPECT_FLOAT_EQ(s.ai->navTime, 3);
        }
        const Vec3 held = s.ai->targetPos;
        s.m->transform().SetPosition(
            {0, 0, -4});                  // away from the goal: arriving would end the hold
        s.ai->SetTargetPos(true, false);  // navTime running: no new plan
        EXPECT_LT(Vec3::Distance(s.ai->targetPos, held), 1e-5f);
    }
    // Target 3 away while the unit stands 6 from home: 4 beyond home, away from the unit.
    {
        ModeSetup s(AiType::keepHome, 2, {9, 0, 0});
        s.m->transform().SetPosition({6, 0, 0});
        s.ai->bornPos = {0, 0, 0};
        s.ai->navTime = 0;
        s.ai->SetTargetPos(true, false);
        EXPECT_LT(Vec3::Distance(s.ai->targetPos, {-4, 0, 0}), 1e-4f);
    }
    // Both near home: the target itself.
    {
        ModeSetup s(AiType::keepHome, 2, {0, 0, 3});
        s.ai->navTime = 0;
        s.ai->SetTargetPos(true, false);
        EXPECT_LT(Vec3::Distance(s.ai->targetPos, {0, 0, 3}), 1e-4f);
    }
}

TEST(AiModes, CompanionWithoutTargetStaysWithItsOwner) {
    for (AiType mode : {AiType::chase, AiType::around, AiType::friendlyFllow}) {
        AiTestWorld w;
        game::UnitBace* hero = w.Unit({4, 0, 4}, w.Friends());
        w.pm->SetHero(hero);
        game::UnitBace* c = w.Unit({0, 0, 0}, w.Friends());
        c->owner = hero;
        c->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1, 0, mode);
        game::AiBase* ai = AiTestWorld::Ai(c);
        ai->Init(nullptr);
        ai->aiTypeNow = mode;
        ai->target.Reset();
        ai->bornPos = {-5, 0, 0};     // away from home, so the home rule does not end the plan
        ai->targetPos = {10, 0, 10};  // and the old goal is not reached
        ai->SetTargetPos(false, false);
        EXPECT_LT(Vec3::Distance(ai->targetPos, {4, 0, 4}), 1e-4f) << int(mode);
    }
}

TEST(AiModes, FriendlyFollowMovesHomeWithTheOwner) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({4, 0, 4}, w.Friends());
    w.pm->SetHero(hero);
    game::UnitBace* c = w.Unit({0, 0, 0}, w.Friends());
    c->owner = hero;
    c->skills.attack = MakeSkill(SkillAni::attack, 1.5f, 1);
    game::AiBase* ai = AiTestWorld::Ai(c);
    ai->Init(nullptr);
    ai->CancelInvoke("Run");
    ai->Run();  // no target: the pass forces friendlyFllow
    EXPECT_EQ(ai->aiTypeNow, AiType::friendlyFllow);
    EXPECT_LT(Vec3::Distance(ai->bornPos, {4, 0, 4}), 1e-4f);
}
