// The end screen's summary of a run: the time of each fight, the damage by source (the
// sources that dealt none left out, the plain attack always shown) and what felled the hero.
#include <gtest/gtest.h>

#include "game/adventure/RunRecord.h"
#include "game/support/UnitFixture.h"
#include "game/ui/UIGameOver.h"

TEST(UIGameOver, TheSummaryTellsTimesDamageAndTheCauseOfDeath) {
    game_test::UnitFixture f;
    auto* screen = f.world().CreateObject("Screens")->AddComponent<game::UIGameOver>();
    screen->summaryTimes = "Time per room";
    screen->summarySeconds = " s";
    screen->summaryDealt = "Damage dealt";
    screen->summaryMates = "Companions";
    screen->summaryFelled = "Felled by";
    screen->summaryStood = "Never fell!";
    screen->summaryField = "spikes";
    screen->sourceNames = {"attack", "skill", "ultimate", "item", "summon", "other"};

    game::RunRecord r;
    const game::UnitName mate = game::UnitName::OrcHead;
    r.Begin(0, &mate, nullptr);
    r.FightStart(2);
    r.FightEnd(14.25f, true);
    r.FightStart(20);
    r.FightEnd(29.5f, false);
    r.heroDamage[static_cast<size_t>(game::HitSource::ultimate)] = 812;
    r.companionDamage[0] = 95;
    r.End(30, false);
    EXPECT_EQ(screen->SummaryText(r),
              "Time per room  1: 12.2 s  2: 9.5 s\n"
              "Damage dealt  attack 0  ultimate 812\n"
              "Companions  OrcHead 95\n"
              "Never fell!");

    r.heroFell = r.killerKnown = true;
    r.killerKind = game::UnitName::GoblinArcher;
    r.killerSource = game::HitSource::skill;
    const std::string felled = screen->SummaryText(r);
    EXPECT_EQ(felled.substr(felled.rfind('\n') + 1), "Felled by  GoblinArcher (skill)");
    r.killerKnown = false;
    r.killerSource = game::HitSource::unknown;
    const std::string spiked = screen->SummaryText(r);
    EXPECT_EQ(spiked.substr(spiked.rfind('\n') + 1), "Felled by  spikes");
}
