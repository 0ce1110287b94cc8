// The unit bar: the trailing HP bar's steps, the 200-HP grid, and the return to the pool.
#include <gtest/gtest.h>

#include "game/frame/PoolManager.h"
#include "game/support/UnitFixture.h"
#include "game/ui/NpcBarBase.h"
#include "game/ui/NpcBarGird.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"

namespace {
// Takes a bar from the pool. The loaded template is dereferenced unchecked, so a UnitFixture must
// exist first: its constructor loads the default content.
game::NpcBarBase* TakeBar() {
    platform::Node* n =
        game::PoolManager::Instance().GetObj(*platform::Assets::Get().Load("NpcBar"));
    return n ? n->gameObject().GetComponent<game::NpcBarBase>() : nullptr;
}
}  // namespace

TEST(NpcBar, TheTrailClosesALossInStepsOfATenthOfIt) {
    struct Case {
        int hp, loss, step, steps;
    };
    // A loss of 40 closes in 10 steps of 4. A tenth of 5 would be 0 in whole HP and the trail
    // would never close, so the step is at least 1 and 5 steps are expected.
    for (const Case& c : {Case{150, 40, 4, 10}, Case{150, 5, 1, 5}}) {
        game_test::UnitFixture f;
        game::UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
        u->hpMax = 200;
        u->hp = c.hp;
        game::NpcBarBase* bar = TakeBar();
        ASSERT_NE(bar, nullptr);
        bar->InitTarget(u);
        EXPECT_EQ(bar->ValueHpAni(), c.hp);
        u->hp -= c.loss;
        f.Frames(1);
        EXPECT_EQ(bar->ValueHp(), c.hp - c.loss);
        EXPECT_EQ(bar->damage, c.loss);
        // Step by step: 0.1 s apart; the first step may already have run this frame.
        int trail = bar->ValueHpAni();
        // With a loss of 40 the trail reads 146 if a step ran in the frame above and 150 if not.
        // Counting that step here makes the total 10 either way.
        int seen = c.hp - trail == c.step ? 1 : 0;
        while (bar->ValueHpAni() > bar->ValueHp()) {
            f.Step(0.1f);
            EXPECT_EQ(trail - bar->ValueHpAni(), c.step) << c.loss;
            trail = bar->ValueHpAni();
            ++seen;
            // The checks in the loop do not stop the test, so this bound ends it if the trail
            // stalls above the HP.
            ASSERT_LT(seen, 40);
        }
        EXPECT_EQ(seen, c.steps) << c.loss;
        EXPECT_EQ(bar->damage, 0);
    }
}

// Healing from 100 to 180 moves the HP value alone. After the drop to 170 the trail jumps from 100
// straight to 170, the current HP, rather than to 180 less a step.
TEST(NpcBar, HealingLeavesTheTrailUntilThereIsALossToShow) {
    game_test::UnitFixture f;
    game::UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    u->hpMax = 200;
    u->hp = 100;
    game::NpcBarBase* bar = TakeBar();
    bar->InitTarget(u);
    u->hp = 180;
    f.Step(0.3f);
    EXPECT_EQ(bar->ValueHp(), 180);
    EXPECT_EQ(bar->ValueHpAni(), 100);
    u->hp = 170;
    // Longer than the 0.1 s between steps, so at least one step sees the loss.
    f.Step(0.15f);
    EXPECT_EQ(bar->ValueHpAni(), 170);  // pulled up by the first step with damage
}

TEST(NpcBar, ReachingZeroReturnsTheBarInThatFrameAndOnlyOnce) {
    game_test::UnitFixture f;
    game::UnitBace* u = f.Spawn("TestUnit", {2, 0, 1}, f.Enemies());
    game::NpcBarBase* bar = TakeBar();
    bar->InitTarget(u);
    f.Frames(1);
    EXPECT_NEAR(bar->transform().position().y, 3, 1e-5f);
    EXPECT_FALSE(bar->InPool());
    u->hp = 0;
    f.Frames(1);
    EXPECT_TRUE(bar->InPool());
    EXPECT_EQ(bar->returnCount(), 1u);
    // A second return of a pooled bar must change nothing. Listed twice, the same bar could be
    // handed to two units.
    bar->DestroyNpcBarByPool();
    EXPECT_EQ(bar->returnCount(), 1u);
    EXPECT_EQ(game::PoolManager::Instance().poolDataDic["NpcBar"].size(), 1u);
}

// A bar let go while its unit lives (the hero's target hid in grass) follows it no more: it
// stays where the pool put it and points at nobody.
TEST(NpcBar, ABarReturnedWhileItsUnitLivesFollowsItNoMore) {
    game_test::UnitFixture f;
    game::UnitBace* u = f.Spawn("TestUnit", {2, 0, 1}, f.Enemies());
    game::NpcBarBase* bar = TakeBar();
    bar->InitTarget(u);
    f.Frames(1);
    bar->DestroyNpcBarByPool();
    const platform::Vec3 filed = bar->transform().position();
    u->transform().SetPosition({6, 0, 4});
    f.Frames(3);
    EXPECT_FALSE(bar->target);
    EXPECT_EQ(bar->transform().position(), filed);
}

TEST(NpcBar, TheGridShowsOneTilePer200Hp) {
    game_test::UnitFixture f;
    game::UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    game::NpcBarBase* bar = TakeBar();
    // 1000 / 200 gives 5 tiles and 100 / 200 gives half a tile. The same bar is pointed at the
    // unit again each time, after its HP is set.
    for (const auto& [hp, tiles] : {std::pair{1000, 5.0f}, std::pair{100, 0.5f}}) {
        u->hpMax = hp;
        u->hp = hp;
        bar->InitTarget(u);
        f.Frames(1);
        EXPECT_FLOAT_EQ(bar->hpBar->uvRect.width, tiles) << hp;
        EXPECT_FLOAT_EQ(bar->hpBar->value, tiles) << hp;
    }
    // Red over anyone but the hero.
    EXPECT_EQ(bar->hpBar->color, (platform::ColorRGBA{1, 0, 0, 1}));
}

// If each InitTarget call left its own repeating step running, 0.1 s would move the trail by 20 or
// 30 instead of 10.
TEST(NpcBar, RePointingABarKeepsOneTrailingStep) {
    game_test::UnitFixture f;
    game::UnitBace* a = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    game::UnitBace* b = f.Spawn("TestUnit", {0, 0, 3}, f.Enemies());
    game::NpcBarBase* bar = TakeBar();
    bar->InitTarget(a);
    bar->InitTarget(b);
    bar->InitTarget(b);
    b->hpMax = 200;
    b->hp = 200;
    f.Frames(2);
    b->hp = 100;  // a loss of 100: steps of 10
    f.Frames(1);
    // Read after the frame that shows the loss, so it does not matter whether a step already ran
    // in it.
    const int before = bar->ValueHpAni();
    f.Step(0.1f);
    EXPECT_EQ(before - bar->ValueHpAni(), 10);
}
