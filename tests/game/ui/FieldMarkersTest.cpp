// The field's marks: who is who by ring shape as well as colour, companions' bars, nothing
// that gives a hidden monster away, and nothing at all in a world nothing draws.
#include <gtest/gtest.h>

#include <vector>

#include "game/support/AiTestWorld.h"
#include "game/ui/FieldMarkers.h"
#include "game/units/UnitBace.h"
#include "platform/gfx/MarkLayer.h"

using platform::MarkShape;

namespace {
int Count(const platform::MarkLayer& l, MarkShape shape) {
    int n = 0;
    for (const platform::Mark& m : l.marks()) n += m.shape == shape;
    return n;
}
}  // namespace

TEST(FieldMarkers, EachSideAndRoleHasItsOwnRingShapeAndCompanionsABar) {
    ai_test::AiTestWorld w;
    game::UnitBace* hero = w.Unit({0, 0, 0}, w.Friends());
    game::UnitBace* friendUnit = w.Unit({2, 0, 0}, w.Friends());
    game::UnitBace* enemy = w.Unit({0, 0, 5}, w.Enemies());
    game::UnitBace* hidden = w.Unit({3, 0, 5}, w.Enemies());
    hidden->isInsideGrass = true;
    w.pm->SetHero(hero);
    friendUnit->hp = friendUnit->hpMax / 2;
    auto* markers = w.f.world().CreateObject("FieldMarkers")->AddComponent<game::FieldMarkers>();
    w.Step(0.1f);
    const auto* layer = markers->GetComponent<platform::MarkLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Count(*layer, MarkShape::Ring), 1);        // the hero alone
    EXPECT_EQ(Count(*layer, MarkShape::DashedRing), 1);  // the companion
    EXPECT_EQ(Count(*layer, MarkShape::Diamond), 1);     // the visible enemy, not the hidden one
    ASSERT_EQ(Count(*layer, MarkShape::Bar), 1);
    for (const platform::Mark& m : layer->marks()) {
        if (m.shape == MarkShape::Ring) {
            EXPECT_EQ(m.position.x, 0);
            EXPECT_GT(m.width, markers->companionRingWidth);  // the hero's is the thickest
        }
        if (m.shape == MarkShape::Bar) {
            EXPECT_NEAR(m.fill, 0.5f, 0.01f);
        }
        if (m.shape == MarkShape::Diamond) {
            EXPECT_EQ(m.position.z, enemy->transform().position().z);
        }
    }

    // A world nothing draws builds no marks at all.
    w.f.world().SetDrawn(false);
    w.Step(0.1f);
    EXPECT_TRUE(layer->marks().empty());
}
