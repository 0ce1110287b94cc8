// Waves on the real adventure scene: scaling, the free-point draw and the rise.
#include <gtest/gtest.h>

#include <set>

#include "game/adventure/AdventureFixture.h"
#include "game/ai/AiBase.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"

using game::QuestStatus;
using game_test::AdventureFixture;

// The bonus is added to each monster's own hpMax before the enemyHp factor, and the product is cut
// to an int. With a base of 101 in fight 4 that is 1.5 * (101 + 400) = 751.5, so 751.
TEST(AdSceneManager, FromTheFourthFightAWaveSharesBonusHpAndTheEighthGetsAThousandMore) {
    struct Case {
        int fight;
        int bonus;  // per monster of the first wave (2 monsters)
    };
    for (const Case c : {Case{3, 0}, Case{4, 400}, Case{5, 500}, Case{8, 800 + 1000}}) {
        SCOPED_TRACE(c.fight);
        AdventureFixture a;
        a.sm->enemyHp = 1.5f;
        std::vector<int> before;
        // Read while the wave still waits on the preview stage. The pointers are kept as well,
        // because starting the fight empties enemyListThis.
        for (auto& m : a.sm->enemyListThis) before.push_back(m->hpMax);
        ASSERT_EQ(before.size(), 2u);
        std::vector<game::UnitBace*> wave;
        for (auto& m : a.sm->enemyListThis) wave.push_back(m.Get());
        // Starting a fight adds one to the total, so it is set one short of the fight under test.
        a.ad->roomLvTotal = c.fight - 1;
        a.StartFightIn(0);
        for (size_t i = 0; i < wave.size(); ++i) {
            EXPECT_EQ(wave[i]->hpMax,
                      static_cast<int>(1.5f * static_cast<float>(before[i] + c.bonus)));
            EXPECT_EQ(wave[i]->hp, wave[i]->hpMax);
        }
    }
}

TEST(AdSceneManager, EveryMonsterTakesItsOwnSpawnPointAndTheLastTakesTheLastPoint) {
    AdventureFixture a;
    game::RoomBace* room = a.Room(7);
    room->spawnList.resize(2);  // exactly as many points as monsters
    std::vector<game::UnitBace*> wave;
    for (auto& m : a.sm->enemyListThis) wave.push_back(m.Get());
    a.StartFightIn(7);
    // Sets of x and z show sharing: two monsters on one point would leave a single entry in taken.
    // Height is left out because a monster starts below its point.
    std::set<std::pair<float, float>> points, taken;
    for (auto& p : room->spawnList) points.insert({p->position().x, p->position().z});
    for (game::UnitBace* m : wave)
        taken.insert({m->transform().position().x, m->transform().position().z});
    EXPECT_EQ(taken, points);
    EXPECT_TRUE(a.sm->enemyListThis.empty());
    EXPECT_TRUE(a.sm->enemyTypeListThis.empty());
}

TEST(AdSceneManager, MonstersRiseJoinHalfwayAndOneKilledOnTheWayNeverStartsItsAi) {
    AdventureFixture a;
    a.hero->hpMax = a.hero->hp = 1000000000;
    // Taken before the fight starts, since the list no longer holds them afterwards.
    game::UnitBace* first = a.sm->enemyListThis.at(0).Get();
    game::UnitBace* second = a.sm->enemyListThis.at(1).Get();
    a.StartFightIn(4);
    const float ground = a.Room(4)->transform().position().y;
    EXPECT_FLOAT_EQ(first->transform().position().y, ground - first->capsuleCol->height)
        << "lowered by its capsule";
    a.Frames(60);  // 60 steps of the rise
    EXPECT_TRUE(a.gm()->enemyBaceList.empty()) << "not on the enemy side before step 100";
    // 120 frames in all, past step 100 but with the rise still going on, so the agents are still
    // off.
    a.Frames(60);
    ASSERT_EQ(a.gm()->enemyBaceList.size(), 2u);
    EXPECT_FALSE(second->nav->enabled());
    second->deathEffects.Clear();
    second->TakeDamage(1e9f, nullptr, game::DamageType::no);
    const float stopped = second->transform().position().y;
    // Ten more frames would lift it visibly if its rise went on after death.
    a.Frames(10);
    EXPECT_EQ(second->transform().position().y, stopped) << "it dies where it is";
    a.Frames(110);
    EXPECT_EQ(first->transform().position().y, ground) << "placed exactly at its point";
    EXPECT_TRUE(first->nav->enabled());
    EXPECT_EQ(first->ai->my, first);
    // The first monster's AI got its unit when the rise ended; this one died before that, so the
    // field is still null.
    EXPECT_EQ(second->ai->my, nullptr);
    EXPECT_FALSE(second->nav->enabled());
}

// Every factor of the scene manager reaches each monster of a released wave: attack and
// attack speed are multiplied, the regenerations and the move stat lowered, the turning
// speed multiplied; the monster that joins the fight at step 100 of its rise turns to its
// target.
TEST(AdSceneManager, TheWaveFactorsReachEveryMonsterAndARisenMonsterTurnsToItsTarget) {
    AdventureFixture a;
    a.hero->hpMax = a.hero->hp = 1000000000;
    a.sm->enemyAttack = 1.5f;
    a.sm->enemyAttackSpeed = 0.8f;
    a.sm->enemyRestoreHp = 3;
    a.sm->enemyRestoreMp = 2;
    a.sm->enemyMoveSpeed = 40;
    a.sm->enemyRoateSpeed = 2;
    struct Stats {
        game::UnitBace* u;
        int attack;
        float attackSpeed;
        int restoreHp, restoreMp, move;
        float rotateSpeed;
    };
    std::vector<Stats> before;
    for (auto& m : a.sm->enemyListThis)
        before.push_back({m.Get(), m->attack, m->attackSpeed, m->restoreHp, m->restoreMp, m->move,
                          m->rotateSpeed});
    ASSERT_FALSE(before.empty());
    a.StartFightIn(0);
    for (const Stats& s : before) {
        SCOPED_TRACE(s.u->gameObject().name());
        EXPECT_EQ(s.u->attack, static_cast<int>(1.5f * static_cast<float>(s.attack)));
        EXPECT_FLOAT_EQ(s.u->attackSpeed, s.attackSpeed * 0.8f);
        EXPECT_EQ(s.u->restoreHp, s.restoreHp - 3);
        EXPECT_EQ(s.u->restoreMp, s.restoreMp - 2);
        EXPECT_EQ(s.u->move, s.move - 40);
        EXPECT_FLOAT_EQ(s.u->rotateSpeed, s.rotateSpeed * 2);
    }
    // The first monster, facing away from the hero when it joins, turns to it.
    game::UnitBace* m = before.front().u;
    const platform::Vec3 toHero = a.hero->transform().position() - m->transform().position();
    m->transform().LookAt(m->transform().position() - platform::Vec3{toHero.x, 0, toHero.z});
    m->target = a.hero;
    for (int f = 0; f < 200 && a.gm()->enemyBaceList.empty(); ++f) a.Frames(1);
    ASSERT_FALSE(a.gm()->enemyBaceList.empty()) << "joined at step 100";
    EXPECT_TRUE(m->isRotate) << "turning to its target";
}
