/*
 * Follows objects through the pool: GetObj hands out an active object without a parent, PushObj
 * parks it at defultPos in a group under poolObj, and a later GetObj for the same template takes
 * the parked one that has waited longest. The bookkeeping in poolDataDic is keyed by template name
 * and can outlive the objects it refers to, which the scene load test brings about. The last test
 * follows a sound player that puts itself back on a timer.
 */
#include <gtest/gtest.h>

#include "game/frame/EFAudio.h"
#include "game/support/UnitFixture.h"
#include "platform/audio/AudioClip.h"

using game::PoolManager;
using game_test::UnitFixture;

namespace {
// EXPECT and not ASSERT, because gtest's fatal macros return without a value and so need a void
// function.
const platform::GameObject& Prefab(const char* name) {
    const platform::GameObject* p = platform::Assets::Get().Load(name);
    EXPECT_NE(p, nullptr) << name;
    return *p;
}
}  // namespace

TEST(PoolManager, NewObjectsAreNamedAfterTheirTemplateAndActive) {
    UnitFixture f;
    platform::Node* n = PoolManager::Instance().GetObj(Prefab("NpcShadow"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->gameObject().name(), "NpcShadow");
    EXPECT_TRUE(n->gameObject().activeInHierarchy());
    EXPECT_EQ(n->parent(), nullptr);
}

TEST(PoolManager, ReturnedObjectsComeBackOldestFirstAndStayAsTheyWere) {
    UnitFixture f;
    auto& pool = PoolManager::Instance();
    platform::Node* a = pool.GetObj(Prefab("NpcShadow"));
    platform::Node* b = pool.GetObj(Prefab("NpcShadow"));
    ASSERT_NE(a, b);
    // Position and rotation are both changed to show which one the pool resets: the position
    // becomes defultPos, the turn of 90 degrees stays.
    a->SetPosition({4, 0, 4});
    a->SetRotation(platform::Quat::Euler(0, 90, 0));
    b->gameObject().SetActive(false);
    pool.PushObj(a);
    pool.PushObj(b);

    // Inside the pool: below the field, under a group named after the template, and an
    // object pushed active stays active.
    EXPECT_EQ(a->position(), pool.defultPos);
    ASSERT_NE(a->parent(), nullptr);
    EXPECT_EQ(a->parent()->gameObject().name(), "NpcShadow");
    EXPECT_EQ(a->parent()->parent(), pool.poolObj.Get());
    EXPECT_TRUE(a->gameObject().activeInHierarchy());
    EXPECT_EQ(pool.poolObj->gameObject().name(), "poolObj");

    platform::Node* first = pool.GetObj(Prefab("NpcShadow"));
    platform::Node* second = pool.GetObj(Prefab("NpcShadow"));
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);
    EXPECT_EQ(first->parent(), nullptr);
    // GetObj does not place the object, so a caller has to set position and rotation itself.
    EXPECT_EQ(first->position(), pool.defultPos);
    EXPECT_LT(platform::Quat::Angle(first->rotation(), platform::Quat::Euler(0, 90, 0)), 0.01f);
    EXPECT_TRUE(second->gameObject().activeSelf());  // pushed inactive, handed out active
}

TEST(PoolManager, AfterASceneLoadTheRootIsMadeAgainWithEmptyLists) {
    UnitFixture f;
    auto& pool = PoolManager::Instance();
    platform::Node* a = pool.GetObj(Prefab("NpcShadow"));
    pool.PushObj(a);
    ASSERT_FALSE(pool.poolDataDic.empty());

    // A scene load destroys the root with every pooled object; the game manager and its
    // registries survive it.
    if (!platform::Assets::Get().Scene("units_empty_scene"))
        platform::Assets::Get().AddScene("units_empty_scene",
                                         platform::Json::parse(R"({"objects": []})"));
    game::ColliderList* enemies = &f.gm->enemyList;
    f.world().LoadScene("units_empty_scene");
    f.Frames(1);
    // poolObj reads as false once its object is destroyed, while the dictionary still has its
    // NpcShadow entry.
    ASSERT_FALSE(pool.poolObj);
    ASSERT_FALSE(pool.poolDataDic.empty());  // stale until the pool is used again
    ASSERT_EQ(game::GameManager::Instance(), f.gm);
    EXPECT_EQ(&game::GameManager::Instance()->enemyList, enemies);

    // This call must drop the stale lists before it looks for a parked copy, or it could pick a
    // destroyed one. The dictionary then stays empty until PushObj adds an entry.
    platform::Node* fresh = pool.GetObj(Prefab("NpcShadow"));
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(pool.poolDataDic.empty());
    EXPECT_TRUE(fresh->gameObject().activeInHierarchy());
    pool.PushObj(fresh);
    ASSERT_TRUE(pool.poolObj);
    EXPECT_EQ(pool.poolObj->gameObject().name(), "poolObj");
    EXPECT_EQ(pool.poolDataDic.size(), 1u);
}

TEST(PoolManager, SoundPlayerReturnsItselfAfterItsClip) {
    UnitFixture f;
    const platform::AudioClip* clip = f.gm->GameConf()->sounds.DamageHit;
    ASSERT_NE(clip, nullptr);
    // Keeps the first step below positive.
    ASSERT_GT(clip->length, 0.05f);
    f.audio->PlayEFAudio(clip);
    auto& pool = PoolManager::Instance();
    game::EFAudio* player = nullptr;
    for (platform::GameObject* o : f.world().objects())
        if (auto* p = o->GetComponent<game::EFAudio>()) player = p;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(player->IsInvoking("DestroyByPool"));

    // For a clip of 0.4 seconds this steps 0.35, still playing, and then 0.1 more, which is 0.05
    // past the end.
    f.Step(clip->length - 0.05f);
    EXPECT_EQ(player->transform().parent(), nullptr);
    f.Step(0.1f);
    ASSERT_TRUE(pool.poolObj);
    EXPECT_TRUE(player->transform().IsChildOf(pool.poolObj.Get()));
    EXPECT_TRUE(player->gameObject().activeSelf());

    // The next sound reuses the returned player.
    f.audio->PlayEFAudio(clip);
    // A newly made player would have left this one under poolObj.
    EXPECT_EQ(player->transform().parent(), nullptr);
}
