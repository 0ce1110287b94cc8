/*
 * Checks a ring of three warp pads: entering one moves a unit to the next, and the last leads back
 * to the first. Ring builds the pads 10 units apart under one group, and StepOnto gives a unit a
 * fresh entry by taking it off the pads first. The tests then compare the unit's position with the
 * pad it should have reached. After a warp the whole group ignores the unit for a while, so a
 * different pad does not move it either.
 */
#include <gtest/gtest.h>

#include "game/adventure/ItemFixture.h"
#include "game/adventure/WarpPointBase.h"

using game_test::ItemFixture;

namespace {
struct Ring {
    ItemFixture t;
    platform::GameObject* group;
    Ring() {
        group = t.Group("Warps");
        // Child order is the ring order: pad 0 leads to 1, 1 to 2 and 2 to 0.
        for (int i = 0; i < 3; ++i)
            t.Item<game::WarpPointBase>(group, {static_cast<float>(i) * 10, 0, 0});
    }
    platform::Vec3 Pad(int i) const { return group->transform().GetChild(i)->position(); }
    // Off every pad, then onto pad i: the pad sees the unit enter.
    void StepOnto(game::UnitBace* u, int i) {
        u->transform().SetPosition({-50, 0, -50});
        t.f.Frames(2);
        u->transform().SetPosition(Pad(i));
        t.f.Frames(2);
    }
};
}  // namespace

TEST(WarpPointBase, TheLastPadSendsToTheFirstAndAMonsterWaitsTenSeconds) {
    Ring r;
    game::UnitBace* m = r.t.Unit({-50, 0, -50}, r.t.f.Enemies());
    r.StepOnto(m, 2);
    EXPECT_EQ(m->transform().position(), r.Pad(0));
    r.StepOnto(m, 1);
    EXPECT_EQ(m->transform().position(), r.Pad(1)) << "the group ignores it for 10 s";
    r.t.f.Step(10.0f);
    r.StepOnto(m, 1);
    EXPECT_EQ(m->transform().position(), r.Pad(2));
}

TEST(WarpPointBase, TheHeroWaitsATenthButIsNotWarpedWhileWalkingByItselfBetweenFights) {
    struct Case {
        const char* what;
        bool battleAuto;
        float stick;  // isPlayerMove
        bool warps;
    };
    const Case cases[] = {
        {"walking by itself between fights", true, 0, false},
        {"steered with the stick", true, 0.1f, true},
        {"auto battle off", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ring r;
        game::UnitBace* hero = r.t.Unit({-50, 0, -50}, nullptr);
        r.t.f.WithParty(hero);
        r.t.f.party->battleAuto = c.battleAuto;
        r.t.f.party->isPlayerMove = c.stick;
        hero->transform().SetPosition(r.Pad(0));
        r.t.f.Frames(2);
        if (c.stick > 0) r.t.f.party->isPlayerMove = c.stick;
        EXPECT_EQ(hero->transform().position(), c.warps ? r.Pad(1) : r.Pad(0));
        if (!c.warps) continue;
        // Past the hero's tenth of a second but far short of a monster's ten, so the next warp
        // tells the two waits apart.
        r.t.f.Step(0.2f);
        r.t.f.party->isPlayerMove = c.stick;
        r.StepOnto(hero, 1);
        EXPECT_EQ(hero->transform().position(), r.Pad(2))
            << "a tenth of a second later it warps again";
    }
}
