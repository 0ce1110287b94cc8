// Filling the pool before a fight: what a wave table's fights take is there, and making it
// leaves the run's random stream where it was.
#include <gtest/gtest.h>

#include <vector>

#include "game/adventure/SpawnEnemDate.h"
#include "game/frame/PoolManager.h"
#include "game/frame/PoolWarmUp.h"
#include "game/roster/SkeletonPoisonMage.h"
#include "game/support/CombatFixture.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace {

std::vector<game::SpawnEnemDate> Table(std::initializer_list<const char*> kinds) {
    std::vector<game::SpawnEnemDate> t;
    for (const char* k : kinds) {
        game::SpawnEnemDate e;
        e.enemy = platform::Assets::Get().Load(k);
        EXPECT_TRUE(e.enemy) << k;
        e.count = 1;
        t.push_back(e);
    }
    return t;
}

// Copies of the template waiting in the pool, all switched off with nothing scheduled.
int Ready(const char* name) {
    auto& dic = game::PoolManager::Instance().poolDataDic;
    auto it = dic.find(name);
    if (it == dic.end()) return 0;
    int n = 0;
    for (const auto& r : it->second)
        if (const platform::Node* node = r.Get()) {
            const platform::GameObject& o = node->gameObject();
            EXPECT_FALSE(o.activeSelf()) << name;
            for (const auto& c : o.components()) EXPECT_FALSE(c->IsInvoking()) << name;
            ++n;
        }
    return n;
}

}  // namespace

TEST(PoolWarmUp, MakesTheKindsWhatTheyMakeAndTheCatalogWithoutDrawingRandomNumbers) {
    combat_test::CombatFixture c;
    const std::vector<game::SpawnEnemDate> table = Table(
        {"CatMagician", "BakuenMahotukai", "SkeletonPoisonMage", "GoldenChicken", "SkeletonHead"});

    platform::Random::InitState(77);
    const uint32_t undisturbed = platform::Random::NextUInt();
    platform::Random::InitState(77);
    game::PoolWarmUp warm;
    warm.NeedWaves(table, 2);
    warm.NeedCatalog(*c.conf, 3);
    warm.Fill();
    EXPECT_EQ(platform::Random::NextUInt(), undisturbed);

    for (const char* kind :
         {"CatMagician", "BakuenMahotukai", "SkeletonPoisonMage", "GoldenChicken", "SkeletonHead"})
        EXPECT_EQ(Ready(kind), 2) << kind;
    // What the scripted kinds make by name: two cats' coins outnumber the catalog's three.
    EXPECT_GT(Ready("Gold"), 3);
    EXPECT_GE(Ready("CoinSparkle"), 4);
    EXPECT_GE(Ready("Explosion"), 2 * 12);
    EXPECT_GE(Ready("spawnMagicStant"), 2 * 6);
    EXPECT_EQ(Ready("h_Hit_blue"), 3);

    // A second fill asks for nothing more, and a fight takes the ready copies first.
    game::PoolWarmUp again;
    again.NeedWaves(table, 2);
    again.Fill();
    EXPECT_EQ(Ready("CatMagician"), 2);
    const size_t objects = c.f.world().objects().size();
    game::PoolManager::Instance().GetObj(*platform::Assets::Get().Load("CatMagician"));
    EXPECT_EQ(c.f.world().objects().size(), objects);
    EXPECT_EQ(Ready("CatMagician"), 1);
}

TEST(PoolWarmUp, LeavingUnitsOutStillMakesWhatTheKindsThrow) {
    combat_test::CombatFixture c;
    game::PoolWarmUp warm;
    warm.LeaveUnitsOut();
    warm.NeedWaves(Table({"CatMagician", "SkeletonPoisonMage"}), 1);
    warm.Fill();
    EXPECT_EQ(Ready("CatMagician"), 0);
    EXPECT_EQ(Ready("SkeletonPoisonMage"), 0);
    const auto* mage = platform::Assets::Get()
                           .Load("SkeletonPoisonMage")
                           ->GetComponent<game::SkeletonPoisonMage>();
    ASSERT_NE(mage, nullptr);
    ASSERT_TRUE(mage->stantTemplate1);
    EXPECT_EQ(Ready(mage->stantTemplate1->name().c_str()), 0);  // summons are units too
    EXPECT_GT(Ready("Gold"), 0);
    EXPECT_GT(Ready("spawnMagicStant"), 0);
}
