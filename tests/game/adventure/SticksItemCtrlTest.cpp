#include <gtest/gtest.h>

#include "game/adventure/ItemFixture.h"
#include "game/adventure/SticksItemCtrl.h"

using game_test::ItemFixture;

TEST(SticksItemCtrl, OneGroupHurtsOncePerHalfSecondHoweverManySpikesTwoGroupsTwice) {
    ItemFixture t;
    platform::GameObject* a = t.Group("SpikesA");
    platform::GameObject* b = t.Group("SpikesB");
    // Unit 1 stands on two spikes of group A; unit 2 on one spike of A and one of B.
    t.Item<game::SticksItemCtrl>(a, {-0.3f, 0, 0});
    t.Item<game::SticksItemCtrl>(a, {0.3f, 0, 0});
    t.Item<game::SticksItemCtrl>(a, {9.7f, 0, 0});
    t.Item<game::SticksItemCtrl>(b, {10.3f, 0, 0});
    game::UnitBace* one = t.Unit({0, 0, 0}, t.f.Enemies());
    game::UnitBace* two = t.Unit({10, 0, 0}, t.f.Friends());
    // Not a unit: off both sides.
    game::UnitBace* off = t.Unit({-0.2f, 0, 0}, nullptr);
    const int hp1 = one->hp, hp2 = two->hp, hpOff = off->hp;

    t.f.Frames(3);  // entered, then the first stay hurts
    EXPECT_EQ(hp1 - one->hp, 5);
    EXPECT_EQ(hp2 - two->hp, 10);
    t.f.Step(0.4f);
    EXPECT_EQ(hp1 - one->hp, 5) << "no second hit before 0.5 s";
    t.f.Step(0.2f);
    EXPECT_EQ(hp1 - one->hp, 10);
    EXPECT_EQ(hp2 - two->hp, 20);
    EXPECT_EQ(off->hp, hpOff);
}
