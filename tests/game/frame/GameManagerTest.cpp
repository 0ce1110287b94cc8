/*
 * Checks enum numbers and names, the singleton game manager and the unit registries it keeps. The
 * manager tests go through UnitFixture, which supplies a world, the manager in f.gm and units made
 * by Spawn. Each side has two lists, one of colliders and one of units, and the manager's add,
 * remove and clear calls must keep them in step, so the tests call those methods and then read the
 * public lists. The last test empties the asset store shared by the whole process and has to load
 * it again before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/frame/GameEnums.h"
#include "game/frame/GameLayers.h"
#include "game/support/UnitFixture.h"
#include "platform/content/ContentError.h"

using game::GameManager;
using game_test::UnitFixture;

TEST(GameEnums, ValuesAndNamesAreExact) {
    struct Case {
        int value;
        int expected;
        const char* name;
        const char* expectedName;
    };
    // The value and name columns come from the enums themselves, the expected columns are written
    // out by hand. Renumbering or renaming one of these enumerators therefore fails here, even
    // where the rest of the code would still compile.
    const Case cases[] = {
        {int(game::UnitName::ZombieHead), 11, game::NameOf(game::UnitName::ZombieHead),
         "ZombieHead"},
        {int(game::SkillName::ダークマキシマム), 8, game::NameOf(game::SkillName::ダークマキシマム),
         "ダークマキシマム"},
        {int(game::SkillName::仲間召喚), 9, game::NameOf(game::SkillName::仲間召喚), "仲間召喚"},
        {int(game::SkillName::不滅意志), 1, game::NameOf(game::SkillName::不滅意志), "不滅意志"},
        {int(game::SkillAni::ultimate), 3, game::NameOf(game::SkillAni::ultimate), "ultimate"},
        {int(game::SpellType::select), 4, game::NameOf(game::SpellType::select), "select"},
        {int(game::BuffState::cold), 20, game::NameOf(game::BuffState::cold), "cold"},
        {int(game::BuffState::wait), 10, game::NameOf(game::BuffState::wait), "wait"},
        {int(game::AiType::friendlyFllow), 100, game::NameOf(game::AiType::friendlyFllow),
         "friendlyFllow"},
        {int(game::AiType::keepHome), 7, game::NameOf(game::AiType::keepHome), "keepHome"},
        {int(game::DamageType::poison), 5, game::NameOf(game::DamageType::poison), "poison"},
        {int(game::TextDamageWay::RightUp), 4, game::NameOf(game::TextDamageWay::RightUp),
         "RightUp"},
        {int(game::QuestStatus::over), 3, game::NameOf(game::QuestStatus::over), "over"},
        {int(game::ItemType::Mp), 1, game::NameOf(game::ItemType::Mp), "Mp"},
        {int(game::DamageRange::cone), 3, game::NameOf(game::DamageRange::cone), "cone"},
        {int(game::BulletType::line), 2, game::NameOf(game::BulletType::line), "line"},
        {int(game::BuffType::canNot), 4, game::NameOf(game::BuffType::canNot), "canNot"},
        {int(game::SkillType::defend), 5, game::NameOf(game::SkillType::defend), "defend"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value, c.expected) << c.expectedName;
        // Compares characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(c.name, c.expectedName);
    }
    game::SkillName s{};
    // The lookup in the other direction, from name to value. It is an ASSERT because s would
    // otherwise still hold its zero start value in the comparison below.
    ASSERT_TRUE(platform::EnumFromName("ダークオーラ", s));
    EXPECT_EQ(s, game::SkillName::ダークオーラ);
    // A cast can carry a number that no enumerator has. The answer must be an empty string and not
    // null, which EXPECT_STREQ tells apart.
    EXPECT_STREQ(game::NameOf(static_cast<game::AiType>(8)), "");  // 8 is not an AI type
}

TEST(GameManager, CreationLoadsCatalogAndPersists) {
    UnitFixture f;
    ASSERT_EQ(GameManager::Instance(), f.gm);
    const game::GameConf* conf = f.gm->GameConf();
    ASSERT_NE(conf, nullptr);
    EXPECT_TRUE(conf->NpcShadow);
    EXPECT_TRUE(conf->TextDamage);
    EXPECT_TRUE(conf->sounds.EFAudio);
    EXPECT_NE(conf->sounds.DamageHit, nullptr);
    EXPECT_TRUE(f.gm->gameObject().survivesSceneLoad());
    EXPECT_EQ(game::AudioManager::Instance(), f.audio);
    EXPECT_EQ(platform::Layers::NameToLayer("Enemy"), game::kUnitLayer);
}

TEST(GameManager, SecondManagerDestroysItselfAndLeavesTheFirstUntouched) {
    UnitFixture f;
    auto* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    ASSERT_NE(u, nullptr);
    const game::GameConf* conf = f.gm->GameConf();
    game::ColliderList* enemies = &f.gm->enemyList;

    // The duplicate is looked at after one frame, by which time its whole object must be gone from
    // the world, not just the component.
    platform::GameObject* second = f.world().CreateObject("GameManager (2)");
    second->AddComponent<GameManager>();
    f.Frames(1);

    EXPECT_EQ(GameManager::Instance(), f.gm);
    EXPECT_EQ(f.gm->GameConf(), conf);
    // Addresses are compared, since other code may hold a pointer to the list; an equal copy in
    // another manager would not do.
    EXPECT_EQ(&GameManager::Instance()->enemyList, enemies);
    EXPECT_EQ(f.gm->enemyList.size(), 1u);
    EXPECT_EQ(f.world().Find("GameManager (2)"), nullptr);
}

TEST(GameManager, RegistriesFollowTheirRules) {
    UnitFixture f;
    auto* a = f.Spawn("TestUnit", {0, 0, 0}, nullptr);
    auto* b = f.Spawn("TestUnit", {3, 0, 0}, nullptr);
    ASSERT_TRUE(a && b && a->col && b->col);
    GameManager& gm = *f.gm;

    // A list other than the two unit lists: nothing at all.
    gm.AddNpcList(gm.enemyBulletsList, a->col, a);
    EXPECT_TRUE(gm.enemyBulletsList.empty());
    EXPECT_TRUE(gm.enemyBaceList.empty());
    EXPECT_TRUE(gm.friendsBaceList.empty());

    // No duplicate check: twice in, one occurrence out per removal.
    gm.AddNpcList(gm.enemyList, a->col, a);
    gm.AddNpcList(gm.enemyList, a->col, a);
    gm.AddNpcList(gm.friendsList, b->col, b);
    // Two adds give 2 colliders and 2 units; the single removal below takes one from each and
    // leaves 1 and 1.
    EXPECT_EQ(gm.enemyList.size(), 2u);
    EXPECT_EQ(gm.enemyBaceList.size(), 2u);
    gm.RemoveNpcList(gm.enemyList, a->col, a);
    EXPECT_EQ(gm.enemyList.size(), 1u);
    EXPECT_EQ(gm.enemyBaceList.size(), 1u);
    // b is registered, but with the friends. Removal may touch only the list it is given, so both
    // sides still count 1 afterwards.
    gm.RemoveNpcList(gm.enemyList, b->col, b);  // absent: harmless
    EXPECT_EQ(gm.enemyList.size(), 1u);
    EXPECT_EQ(gm.friendsList.size(), 1u);

    // Maps a collider list to the unit list of the same side, recognised by address. A bullet list
    // has no unit list of its own and ends up at enemyBaceList, even the friends' one.
    EXPECT_EQ(&gm.ChangeNpcList(gm.friendsList), &gm.friendsBaceList);
    EXPECT_EQ(&gm.ChangeNpcList(gm.enemyList), &gm.enemyBaceList);
    EXPECT_EQ(&gm.ChangeNpcList(gm.friendsBulletsList), &gm.enemyBaceList);

    // Cleared in place: references held elsewhere see the empty lists.
    game::ColliderList* held = &gm.enemyList;
    game::UnitList* heldUnits = &gm.friendsBaceList;
    // Pushed directly, because AddNpcList ignores bullet lists and ClearAllList would otherwise
    // find nothing to empty here.
    gm.enemyBulletsList.push_back(a->col);
    gm.ClearAllList();
    EXPECT_EQ(held, &gm.enemyList);
    EXPECT_EQ(heldUnits, &gm.friendsBaceList);
    EXPECT_TRUE(held->empty() && heldUnits->empty() && gm.friendsList.empty() &&
                gm.enemyBaceList.empty() && gm.enemyBulletsList.empty() &&
                gm.friendsBulletsList.empty());
}

TEST(GameManager, MissingCatalogIsAContentError) {
    platform::Assets::EnsureDefaultContent();
    platform::Assets::Get().Clear();
    {
        // A plain TestWorld, so that the AddComponent below is the call that meets the empty
        // store. The inner scope ends the world before the content is loaded again.
        testing_support::TestWorld tw;
        platform::GameObject* g = tw.world.CreateObject("GameManager");
        try {
            g->AddComponent<GameManager>();
            // Reached only when nothing was thrown. ADD_FAILURE records the failure and carries
            // on, so the content is still restored; a fatal ASSERT would leave the test first.
            ADD_FAILURE() << "a game manager without its catalog must not start";
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(e.field(), "GameConf");
            EXPECT_NE(std::string(e.what()).find("GameConf"), std::string::npos);
        }
    }
    // Put the game's content back for the tests that follow.
    platform::Assets::Get().LoadFolder(platform::Assets::DefaultContentDir());
    EXPECT_NE(platform::Assets::Get().Load("GameConf"), nullptr);
}
