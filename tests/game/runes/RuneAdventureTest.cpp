/*
 * Takes the adventure scene through its quest states and checks which screens show in each.
 * Entering battle opens the rune choice and stops time, taking a rune starts it again, and killing
 * the wave brings the banner back. The screens are reached through UIManager::Instance(), so the
 * fixture has to be built first.
 */
#include <gtest/gtest.h>

#include "game/adventure/AdventureFixture.h"
#include "game/runes/RuneManager.h"
#include "game/runes/RuneModal.h"
#include "game/ui/UIManager.h"
#include "platform/core/Time.h"

using game::QuestStatus;
using game_test::AdventureFixture;

// The adventure scene holds the screens; each fight opens the rune choice and the wave
// banner follows the preview.
TEST(RuneAdventure, EveryFightStartsWithTheRuneChoiceAndTheBannerFollowsTheWave) {
    AdventureFixture a;
    game::UIManager* ui = game::UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    game::RuneModal* modal = ui->runeModal.Get();
    game::UISpawnShow* banner = ui->SpawnShowRow.Get();
    ASSERT_TRUE(modal && banner);
    EXPECT_TRUE(banner->obj->activeSelf()) << "the first wave is previewed at scene start";
    EXPECT_EQ(banner->text->text, "次に襲って来る敵");

    // The room goes in before the status, because the switch to battle acts at once: the checks
    // below follow without a step.
    a.ad->nowRoom = a.Room(2);
    a.ad->SetQuestStatus(QuestStatus::battle);
    EXPECT_TRUE(modal->obj->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "the fight waits for the choice";
    EXPECT_FALSE(banner->obj->activeSelf()) << "the wave is released";
    for (auto& row : modal->runeRowList) EXPECT_TRUE(row->m_Obj->activeSelf());

    // Has to come before KillWave, since the time scale stays 0 until a rune is taken.
    a.TakeOfferedRune();
    EXPECT_FALSE(modal->obj->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(game::RuneManager::Instance()->RunesCount.size(), 1u);

    a.KillWave();
    ASSERT_EQ(a.ad->QuestStatus(), QuestStatus::next);
    EXPECT_TRUE(banner->obj->activeSelf()) << "the next wave is previewed";
    // The banner already shows the text of an earlier wave; Show picks it again from the new
    // value.
    a.ad->roomLvTotal = 7;
    banner->Show();
    EXPECT_EQ(banner->text->text, "ラストバトル！！");
}

TEST(RuneAdventure, TheRunsEndShowsTheEndScreen) {
    // A fresh scene for each outcome, since exactly one of the two titles may show.
    for (bool isClear : {true, false}) {
        AdventureFixture a;
        a.Step(2.1f);
        a.ad->GameOver(isClear);
        game::UIGameOver* over = game::UIManager::Instance()->gameOverModal.Get();
        EXPECT_TRUE(over->obj->activeSelf());
        EXPECT_EQ(over->textWorldClear->activeSelf(), isClear);
        EXPECT_EQ(over->textWorldOver->activeSelf(), !isClear);
        ASSERT_FALSE(over->runeRowList.empty());
        EXPECT_TRUE(over->runeRowList[0]->m_Obj->activeSelf()) << "the rune of the first fight";
        // Rows without a rune to show stay hidden.
        EXPECT_FALSE(over->runeRowList[1]->m_Obj->activeSelf());
    }
}
