// The end screen's summary of a run: the time of each fight, the damage by source (the
// sources that dealt none left out, the plain attack always shown) and what felled the
// hero, in the words of the current language; a number stays on the line of what it counts
// (no-break spaces), so a narrow screen never wraps between them.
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
              "部屋ごとのタイム  1:\u00a012.5秒  2:\u00a09.5秒\n"
              "与えたダメージ  通常攻撃\u00a00  必殺技\u00a0812\n"
              "仲間の活躍  オークヘッド\u00a095\n"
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
        EXPECT_EQ(s.substr(0, s.find('\n')),
                  "Time per room  1:\u00a012.5\u00a0s  2:\u00a09.5\u00a0s");
        EXPECT_EQ(s.substr(s.rfind('\n') + 1), c.last);
        EXPECT_NE(s.find("Companions  Orc Head\u00a095"), std::string::npos) << s;
    }
    platform::Lang::SetCurrent("ja");
}
