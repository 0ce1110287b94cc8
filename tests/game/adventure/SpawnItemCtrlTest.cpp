/*
 * Checks that an item spring drops pickups at random intervals up to a limit of five, and that a
 * room above it decides when it runs. Each test places a spring through the fixture, steps the
 * simulated clock and counts the active pickups by object name. With no room the spring starts at
 * once; under a room it waits for AbleItems and ends with DisableItems.
 */
#include <gtest/gtest.h>

#include "game/adventure/ItemFixture.h"
#include "game/adventure/RoomBace.h"
#include "game/adventure/SpawnItemCtrl.h"
#include "game/units/EffectsBase.h"

using game_test::ItemFixture;

namespace {
// Pickups of the kind on the field (made by the springs' effects when they end).
int Pickups(ItemFixture& t, const char* name) {
    int n = 0;
    for (platform::GameObject* o : t.f.world().objects())
        if (o->name() == name && o->activeInHierarchy()) ++n;
    return n;
}
}  // namespace

TEST(SpawnItemCtrl, ASpringOutsideARoomStartsAtOnceAndStopsAfterFiveDrops) {
    ItemFixture t;
    game::SpawnItemCtrl* s = t.Item<game::SpawnItemCtrl>(nullptr, {0, 0, 0});
    t.f.Step(10.0f);  // the first drop comes after 1 to 9 s
    EXPECT_EQ(Pickups(t, "HPoint"), 1);
    t.f.Step(80.0f);
    EXPECT_EQ(Pickups(t, "HPoint"), 5);
    EXPECT_FALSE(s->IsInvoking("Spawn"));
}

TEST(SpawnItemCtrl, ARoomsSpringDropsFromItsFightStartUntilItsClear) {
    ItemFixture t;
    platform::GameObject* room = t.f.world().CreateObject("Room");
    auto* r = room->AddComponent<game::RoomBace>();
    platform::GameObject* items = t.f.world().CreateObject("Items");
    // The spring will hang under this child, not under the room itself, so the link has to work
    // across the extra level.
    items->transform().SetParent(&room->transform(), false);
    auto* s = t.Item<game::SpawnItemCtrl>(items, {0, 0, 0});
    s->itemType = game::ItemType::Mp;
    t.f.Step(30.0f);
    EXPECT_EQ(Pickups(t, "MPoint"), 0) << "idle until the room's fight starts";
    r->AbleItems();
    t.f.Step(20.0f);
    EXPECT_EQ(Pickups(t, "MPoint"), 2);
    r->DisableItems();
    t.f.Step(30.0f);
    EXPECT_EQ(Pickups(t, "MPoint"), 2);
    r->AbleItems();  // a later fight starts counting again from 0
    EXPECT_EQ(s->times, 0);
    EXPECT_TRUE(s->IsInvoking("Spawn"));
}
