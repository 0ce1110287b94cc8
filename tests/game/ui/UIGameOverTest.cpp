// The end screen's summary of a run: the time of each fight, the damage by source (the
// sources that dealt none left out, the plain attack always shown) and what felled the
// hero, in the words of the current language.
#include <gtest/gtest.h>

#include "game/adventure/RunRecord.h"
#include "game/support/UnitFixture.h"
#include "game/ui/UIGameOver.h"
#include "platform/text/Lang.h"

TEST(UIGameOver, TheSummaryTellsTimesDamageAndTheCauseOfDeath) {
    game_test::UnitFixture f;
    game::RunRecord r;
    const game::UnitName mate = game::UnitName::OrcHead;
    r.Begin(0, &mate, nullptr);
    r.FightStart(2);
    r.FightEnd(14.5f, true);
    r.FightStart(20);
    r.FightEnd(29.5f, false);
    r.heroDamage[static_cast<size_t>(game::HitSource::ultimate)] = 812;
    r.companionDamage[0] = 95;
    r.End(30, false);
    EXPECT_EQ(game::UIGameOver::SummaryText(r),
              "部屋ごとのタイム  1: 12.5秒  2: 9.5秒\n"
              "与えたダメージ  通常攻撃 0  必殺技 812\n"
              "仲間の活躍  オークヘッド 95\n"
              "最後まで倒れなかった！");

    ASSERT_TRUE(platform::Lang::SetCurrent("en"));
    struct Case {
        bool known;
        game::HitSource source;
        const char* last;
    };
    const Case cases[] = {
        {true, game::HitSource::skill, "Felled by Goblin Archer (skill)"},
        {true, game::HitSource::unknown, "Felled by Goblin Archer"},
        {false, game::HitSource::unknown, "Felled by the spike trap"},
    };
    for (const Case& c : cases) {
        r.heroFell = true;
        r.killerKnown = c.known;
        r.killerKind = game::UnitName::GoblinArcher;
        r.killerSource = c.source;
        const std::string s = game::UIGameOver::SummaryText(r);
        EXPECT_EQ(s.substr(0, s.find('\n')), "Time per room  1: 12.5 s  2: 9.5 s");
        EXPECT_EQ(s.substr(s.rfind('\n') + 1), c.last);
        EXPECT_NE(s.find("Companions  Orc Head 95"), std::string::npos) << s;
    }
    platform::Lang::SetCurrent("ja");
}
