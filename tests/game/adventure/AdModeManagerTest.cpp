// The run's status flow on the real adventure scene: counters, wave sizes, the portal after
// every fourth fight, the eighth clear, losing, and a second manager.
#include <gtest/gtest.h>

#include "game/adventure/AdventureFixture.h"
#include "game/ai/AiBase.h"
#include "game/control/FollowPlayerAdventureScene.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

using game::QuestStatus;
using game_test::AdventureFixture;

namespace {
// Opening or open: the leaf is on its way down or below the floor.
bool DoorsOpened(game::RoomBace* room) {
    for (auto& d : room->doorList)
        if (auto* m = dynamic_cast<game::DoorMove*>(d.Get());
            m && (m->open || m->door->position().y < -1))
            return true;
    return false;
}

// A neighbour of the current room through its first door.
int Neighbour(AdventureFixture& a) {
    game::RoomBace* now = a.ad->nowRoom.Get();
    game::DoorBace* d = now->doorList.front().Get();
    game::RoomBace* far = d->room1.Get() == now ? d->room2.Get() : d->room1.Get();
    for (size_t i = 0; i < a.sm->roomList.size(); ++i)
        if (a.sm->roomList[i].Get() == far) return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST(AdModeManager, ARunOfEightFightsWithThePortalAfterTheFourth) {
    AdventureFixture a(5);
    a.hero->hpMax = a.hero->hp = 1000000000;
    EXPECT_EQ(a.ad->roomLvTotal, 0);
    a.Step(2.1f);  // the first fight starts 2 s after the hero is placed
    ASSERT_EQ(a.ad->QuestStatus(), QuestStatus::battle);

    for (int fight = 1; fight <= 8; ++fight) {
        SCOPED_TRACE(fight);
        EXPECT_EQ(a.ad->roomLvTotal, fight);
        EXPECT_EQ(a.ad->roomLv, fight <= 4 ? fight : fight - 4);
        const int wave = a.sm->lastWaveSize;
        if (fight <= 4)
            EXPECT_EQ(wave, fight + 1);
        else
            EXPECT_TRUE(wave >= 3 && wave <= 5) << wave;
        game::RoomBace* room = a.ad->nowRoom.Get();
        a.KillWave();
        if (fight == 8) {
            // Straight to the end: no wave, no doors, no portal.
            EXPECT_EQ(a.ad->QuestStatus(), QuestStatus::clear);
            EXPECT_TRUE(a.sm->enemyListThis.empty());
            EXPECT_FALSE(DoorsOpened(room));
            EXPECT_FALSE(a.sm->transPortObj->activeSelf());
            break;
        }
        ASSERT_EQ(a.ad->QuestStatus(), QuestStatus::next);
        EXPECT_EQ(a.ad->clearRoom.Get(), room);
        // The next wave already stands on the preview stage: the first four fights grow by
        // one monster each, later waves are drawn from three to five.
        const int next = static_cast<int>(a.sm->enemyListThis.size());
        if (fight < 4)
            EXPECT_EQ(next, fight + 2);
        else
            EXPECT_TRUE(next >= 3 && next <= 5) << next;
        if (fight == 4) {
            EXPECT_EQ(a.ad->roomLv, 0);
            EXPECT_TRUE(a.sm->transPortObj->activeSelf());
            EXPECT_EQ(a.sm->transPort->position(), room->transform().position());
            EXPECT_FALSE(DoorsOpened(room)) << "the doors stay shut when the portal shows";
            // The portal places the hero in a random room; its fight starts 2 s later.
            a.sm->ResetRoom();
            a.sm->transPortObj->SetActive(false);
            a.Step(2.1f);
        } else {
            EXPECT_TRUE(DoorsOpened(room));
            a.StartFightIn(Neighbour(a));
        }
    }
}

TEST(AdModeManager, TheFirstFightClosesNoDoorsLaterOnesCloseTheRoomLeft) {
    AdventureFixture a(2);
    a.hero->hpMax = a.hero->hp = 1000000000;
    a.Step(2.1f);
    for (auto& d : a.sm->doorList) EXPECT_FALSE(static_cast<game::DoorMove*>(d.Get())->close);
    game::RoomBace* first = a.ad->nowRoom.Get();
    a.KillWave();
    a.Step(1.0f);
    a.StartFightIn(Neighbour(a));
    for (auto& d : first->doorList) EXPECT_TRUE(static_cast<game::DoorMove*>(d.Get())->close);
}

TEST(AdModeManager, TheHeroDyingBetweenRoomsLosesTheRun) {
    AdventureFixture a(3);
    a.hero->hpMax = a.hero->hp = 1000000000;
    a.Step(2.1f);
    a.KillWave();
    ASSERT_EQ(a.ad->QuestStatus(), QuestStatus::next);
    a.hero->deathEffects.Clear();  // no last stand from the knight's passive
    a.hero->hp = 1;                // the fight's runes may have raised armour or evasion
    a.hero->dodge = 0;
    a.hero->TakeDamage(1e9f, nullptr, game::DamageType::no);
    a.Step(3.0f);  // the death animation ends and runs the end-of-life check
    EXPECT_EQ(a.ad->QuestStatus(), QuestStatus::over);
}

TEST(AdModeManager, ASecondManagerDestroysItselfAndTheFirstCarriesOn) {
    AdventureFixture a;
    platform::GameObject* o = a.world().CreateObject("AdModeManager 2");
    o->AddComponent<game::AdModeManager>();
    platform::Ref<platform::GameObject> second = o;
    a.Frames(2);
    EXPECT_EQ(game::AdModeManager::Instance(), a.ad);
    EXPECT_FALSE(second);
}

// The camera keeps to the room during a fight (its x on the room's centre, its z within the
// room's limits about that centre) and to the whole map once the doors open.
TEST(AdModeManager, TheCameraKeepsToTheRoomInAFightAndToTheMapBetweenFights) {
    AdventureFixture a(3);
    a.hero->hpMax = a.hero->hp = 1000000000;
    a.Step(2.1f);
    ASSERT_EQ(a.ad->QuestStatus(), QuestStatus::battle);
    game::FollowPlayerAdventureScene* cam = a.sm->camFollow.Get();
    ASSERT_NE(cam, nullptr);
    auto expectRoom = [&] {
        const platform::Vec3 c = a.ad->nowRoom->transform().position();
        EXPECT_FLOAT_EQ(cam->xMin, c.x);
        EXPECT_FLOAT_EQ(cam->xMax, c.x);
        EXPECT_FLOAT_EQ(cam->zMin, a.sm->CameraZMinRoom + c.z);
        EXPECT_FLOAT_EQ(cam->zMax, a.sm->CameraZMaxRoom + c.z);
    };
    expectRoom();
    a.KillWave();
    ASSERT_EQ(a.ad->QuestStatus(), QuestStatus::next);
    EXPECT_FLOAT_EQ(cam->xMin, a.sm->CameraXMinMap);
    EXPECT_FLOAT_EQ(cam->xMax, a.sm->CameraXMaxMap);
    EXPECT_FLOAT_EQ(cam->zMin, a.sm->CameraZMinMap);
    EXPECT_FLOAT_EQ(cam->zMax, a.sm->CameraZMaxMap);
    // A room off the map's centre line on both axes, so each limit shows its room offset.
    int far = -1;
    for (size_t i = 0; i < a.sm->roomList.size() && far < 0; ++i) {
        const platform::Vec3 c = a.sm->roomList[i]->transform().position();
        if (c.x != 0 && c.z != 0 && a.sm->roomList[i].Get() != a.ad->nowRoom.Get())
            far = static_cast<int>(i);
    }
    ASSERT_GE(far, 0);
    a.StartFightIn(far);
    expectRoom();
}

// A hero the run makes for itself (none came from the lobby) starts with every skill but
// its passive cooling down, as if each had just been cast.
TEST(AdModeManager, AHeroTheRunMakesStartsWithItsSkillsCooling) {
    testing_support::TestWorld t(2);
    platform::Files::SetPersistentDataPath(
        testing_support::UniqueTempDir("riftrooms_data").string());
    platform::Assets::EnsureDefaultContent();
    t.world.LoadScene(1);
    game::PlayerManager* party = game::PlayerManager::Instance();
    ASSERT_NE(party, nullptr);
    party->allAuto = party->battleAuto = false;
    ASSERT_EQ(party->Hero(), nullptr);
    t.Frames(1);  // the progression manager's start makes the hero
    game::UnitBace* hero = party->Hero();
    ASSERT_NE(hero, nullptr);
    int cooling = 0;
    for (const game::Skill* s :
         {&hero->skills.attack, &hero->skills.skill, &hero->skills.ultimate, &hero->skills.item}) {
        SCOPED_TRACE(static_cast<int>(s->skillAni));
        // At most one skill-timer tick has gone by.
        EXPECT_NEAR(s->nowCoolTime, s->coolTime, game::GameManager::invokeLoopTime + 1e-4f);
        cooling += s->coolTime > 0;
    }
    EXPECT_GE(cooling, 2);  // the skill and the ultimate have cooldowns of their own
}

// In full auto, a cleared fourth room sends the hero to the portal: it walks there (stopping
// 0.1 from it rather than the usual 1.5), steps in and fights the fifth fight elsewhere.
TEST(AdModeManager, FullAutoWalksTheHeroIntoThePortal) {
    AdventureFixture a(5);
    a.hero->hpMax = a.hero->hp = 1000000000;
    a.Step(2.1f);
    for (int fight = 1; fight < 4; ++fight) {
        a.KillWave();
        a.StartFightIn(Neighbour(a));
    }
    a.KillWave();
    ASSERT_EQ(a.ad->QuestStatus(), QuestStatus::next);
    ASSERT_TRUE(a.sm->transPortObj->activeSelf());
    const platform::Vec3 portal = a.sm->transPort->position();
    // Well away from the portal, so only the walk can take the hero there.
    const platform::Vec3 away = portal + platform::Vec3{4, 0, 3};
    if (a.hero->nav) a.hero->nav->Warp(away);
    a.hero->transform().SetPosition(away);
    a.party->allAuto = a.party->battleAuto = true;
    a.Step(0.1f);
    game::AiBase* ai = a.hero->ai.Get();
    ASSERT_NE(ai, nullptr);
    EXPECT_FLOAT_EQ(ai->aiStopDis, 0.1f);
    EXPECT_LT(platform::Vec3::Distance(ai->bornPos, portal), 1e-4f);
    EXPECT_LT(platform::Vec3::Distance(ai->targetPos, portal), 1e-4f);
    for (int i = 0; i < 200 && a.ad->roomLvTotal < 5; ++i) a.Step(0.1f);
    EXPECT_EQ(a.ad->roomLvTotal, 5);
    EXPECT_FALSE(a.sm->transPortObj->activeSelf());
}
