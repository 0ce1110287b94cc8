/*
 * Puts the hero on the real portal after a won fight and follows it through the delay, the single
 * trip to a room's centre and the start of that room's fight.
 */
#include <gtest/gtest.h>

#include "game/adventure/AdventureFixture.h"
#include "game/adventure/LoadNextScene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"

using game_test::AdventureFixture;

TEST(LoadNextScene, ThePortalIgnoresTheHeroForOneAndAHalfSecondsThenSendsItOnOnce) {
    AdventureFixture a(4);
    a.hero->hpMax = a.hero->hp = 1000000000;
    a.Step(2.1f);
    a.KillWave();
    a.sm->ViewTransPort();  // as after a fourth clear
    auto* portal = a.sm->transPortObj->GetComponent<game::LoadNextScene>();
    // With the agent on, navigation could move the hero off the portal.
    a.hero->nav->SetEnabled(false);
    a.hero->transform().SetPosition(a.sm->transPort->position());
    a.Step(1.3f);
    EXPECT_TRUE(a.sm->transPortObj->activeSelf());
    EXPECT_FALSE(portal->boxCollider->enabled());
    // 1.3 + 0.4 = 1.7 s since the portal was shown, just past its delay.
    a.Step(0.4f);
    EXPECT_FALSE(a.sm->transPortObj->activeSelf()) << "used once and hidden";
    EXPECT_FALSE(portal->boxCollider->enabled());
    // The hero stands in a room's centre; that room's fight starts 2 s later.
    EXPECT_EQ(a.hero->transform().position(), a.ad->nowRoom->transform().position());
    // Read after the trip, so the rise by one belongs to the new room's fight alone.
    const int fights = a.ad->roomLvTotal;
    a.Step(2.1f);
    EXPECT_EQ(a.ad->roomLvTotal, fights + 1);
    EXPECT_EQ(a.ad->QuestStatus(), game::QuestStatus::battle);
}
