/*
 * Takes the HP and MP pickups from the pool and checks both halves of their life: the short hop
 * before they settle, and the gain and return to the pool when a unit touches them.
 */
#include <gtest/gtest.h>

#include "game/adventure/ItemFixture.h"
#include "game/adventure/PointBase.h"
#include "game/frame/PoolManager.h"
#include "platform/content/Assets.h"
#include "platform/nav/NavMeshAgent.h"

using game_test::ItemFixture;

TEST(PointBase, HpHealsThroughTheDamageRoutineMpAddsDirectlyAndThePickupGoesBack) {
    for (const char* name : {"HPoint", "MPoint"}) {
        SCOPED_TRACE(name);
        ItemFixture t;
        game::UnitBace* u = t.Unit({0, 0, 0}, t.f.Enemies());  // either side picks up
        // 120 missing points leave room for the full 50, so the cap at hpMax cannot hide a wrong
        // amount. The fixture's units do not regenerate, which keeps the sums exact.
        u->hp = u->hpMax - 120;
        u->mp = 0;
        const int hp = u->hp;
        platform::Node* p =
            game::PoolManager::Instance().GetObj(*platform::Assets::Get().Load(name));
        p->SetPosition({0, 0, 0});
        auto* point = p->gameObject().GetComponent<game::PointBase>();
        ASSERT_NE(point, nullptr);
        EXPECT_FALSE(point->nav->enabled()) << "settles only after it has hopped";
        t.f.Frames(3);
        const bool isHp = point->itemType == game::ItemType::Hp;
        EXPECT_EQ(u->hp, isHp ? hp + 50 : hp);
        EXPECT_EQ(u->mp, isHp ? 0 : 50);
        EXPECT_FALSE(p->gameObject().activeSelf()) << "back in the pool";
    }
}

TEST(PointBase, HopsWithinAQuarterAndOneUnitThenSettles) {
    ItemFixture t;
    platform::Node* p =
        game::PoolManager::Instance().GetObj(*platform::Assets::Get().Load("HPoint"));
    p->SetPosition({5, 0, 5});
    t.f.Step(0.2f);
    const platform::Vec3 at = p->position();
    // The bound is the quarter and the one unit of the hop together, 0.25 + 1, on each axis.
    EXPECT_LE(std::abs(at.x - 5), 1.25f);
    EXPECT_LE(std::abs(at.z - 5), 1.25f);
    EXPECT_NE(at, (platform::Vec3{5, 0, 5}));
    EXPECT_TRUE(p->gameObject().GetComponent<game::PointBase>()->nav->enabled());
}
