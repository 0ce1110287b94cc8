// Target choice and repair of the party manager, the hero change's bonuses, and the start
// and stop of the hero's AI by the auto modes.
#include <gtest/gtest.h>

#include "game/support/AiTestWorld.h"
#include "platform/core/Node.h"

using ai_test::AiTestWorld;
using ai_test::MakeSkill;
using platform::Vec3;

TEST(PlayerTargets, NearestVisibleEnemyEarlierWinsTies) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
    w.pm->SetHero(hero);
    game::UnitBace* a = w.Unit({3, 0, 0}, w.Enemies());
    game::UnitBace* b = w.Unit({-3, 0, 0}, w.Enemies());
    game::UnitBace* far = w.Unit({0, 0, 9}, w.Enemies());
    EXPECT_EQ(w.pm->SetTargetForUnit(hero), a);
    EXPECT_FLOAT_EQ(w.pm->distance_min, 10000);
    a->isInsideGrass = true;
    EXPECT_EQ(w.pm->SetTargetForUnit(hero), b);
    b->isInsideGrass = true;
    far->isInsideGrass = true;
    EXPECT_EQ(w.pm->SetTargetForUnit(hero), nullptr);

    w.Step(0.05f);  // the fixed step sets the target change
    EXPECT_EQ(w.pm->Target(), nullptr);
    a->isInsideGrass = false;
    w.Step(0.05f);
    EXPECT_EQ(w.pm->Target(), a);
    EXPECT_EQ(hero->target.Get(), a);
}

TEST(PlayerTargets, MonstersKeepValidTargetsAndSkipHiddenHero) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
    w.pm->SetHero(hero);
    game::UnitBace* mate = w.Unit({8, 0, 0}, w.Friends());
    game::UnitBace* m = w.Unit({0, 0, 2}, w.Enemies());
    m->target = mate;
    w.pm->SetTargetForEnemy();
    EXPECT_EQ(m->target.Get(), mate);  // kept though the hero is nearer
    mate->hp = 0;
    w.pm->SetTargetForEnemy();
    EXPECT_EQ(m->target.Get(), hero);

    hero->isInsideGrass = true;
    mate->hp = 10;
    EXPECT_EQ(w.pm->SetTargetForUnit(m), mate);  // the first visible friend

    // With only the hidden hero on the friendly side, monsters get none.
    mate->SetGroup(nullptr);
    EXPECT_EQ(w.pm->SetTargetForUnit(m), nullptr);
}

TEST(PlayerTargets, CompanionFallbackNeedsTwoEnemies) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
    w.pm->SetHero(hero);
    game::UnitBace* mate = w.Unit({1, 0, 0}, w.Friends());
    game::UnitBace* m = w.Unit({0, 0, 2}, w.Enemies());
    w.pm->SetTarget(m);
    EXPECT_EQ(w.pm->SetTargetForUnit(mate), m);
    m->hp = 0;  // the hero's target is dying and alone on its side
    EXPECT_EQ(w.pm->SetTargetForUnit(mate), nullptr);
    game::UnitBace* m2 = w.Unit({0, 0, 5}, w.Enemies());
    EXPECT_EQ(w.pm->SetTargetForUnit(mate), m2);
    // A unit on neither side gets none.
    game::UnitBace* loose = w.Unit({0, 0, 9}, nullptr);
    EXPECT_EQ(w.pm->SetTargetForUnit(loose), nullptr);
}

TEST(PlayerHero, EveryHeroChangeAddsTheBonusesAndTheSide) {
    AiTestWorld w;
    game::UnitBace* u = w.Unit({0, 0, 0}, nullptr);
    const int move = u->move;
    const float crit = u->critAttack, dodge = u->dodge;
    w.pm->SetHero(u);
    w.pm->SetHero(u);
    EXPECT_EQ(u->move, move + 200);
    EXPECT_NEAR(u->critAttack, crit + 0.2f, 1e-6f);
    EXPECT_NEAR(u->dodge, dodge + 0.2f, 1e-6f);
    EXPECT_EQ(u->friendsGroup, w.Friends());
    w.pm->SetHero(nullptr);
    EXPECT_EQ(w.pm->Hero(), nullptr);
}

TEST(PlayerAuto, FullAutoStartsTheHeroAiAndNoModeStopsIt) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, nullptr);
    hero->skills.attack = MakeSkill(game::SkillAni::attack, 1.5f, 1);
    w.pm->SetHero(hero);
    game::AiBase* ai = AiTestWorld::Ai(hero);
    ASSERT_EQ(ai->my, nullptr);
    w.Step(0.05f);
    EXPECT_EQ(ai->my, hero);
    EXPECT_EQ(ai->skills.size(), 1u);

    // Auto battle alone needs an adventure run; the arena and tests have none.
    w.pm->allAuto = false;
    w.Step(0.05f);
    EXPECT_EQ(ai->my, nullptr);
    EXPECT_TRUE(ai->skills.empty());

    w.pm->allAuto = true;
    w.pm->isPlayerMove = 0.1f;
    w.Step(0.05f);
    EXPECT_EQ(ai->my, hero);
    EXPECT_LT(w.pm->isPlayerMove, 0.1f);
    w.Step(0.2f);
    EXPECT_FLOAT_EQ(w.pm->isPlayerMove, 0);
}
