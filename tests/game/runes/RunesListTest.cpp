#include <gtest/gtest.h>

#include <map>

#include "game/runes/RunesList.h"
#include "game/support/UnitFixture.h"
#include "platform/content/Assets.h"
#include "platform/text/Lang.h"

using game::RuneName;
using game::Runes;
using game::RunesList;

// Loadout files store these numbers, so renumbering a kind would turn saved runes into other
// runes.
TEST(RuneName, NumbersAndScreenNames) {
    EXPECT_EQ(int(RuneName::攻撃力増加), 1);
    EXPECT_EQ(int(RuneName::移動速度増加), 11);
    EXPECT_STREQ(game::NameOf(RuneName::会心ダメッジ増加), "会心ダメッジ増加");
    EXPECT_STREQ(game::NameOf(RuneName::none), "");
}

TEST(RunesList, InitFillsElevenTemplatesInKindOrderWithAppliers) {
    platform::Assets::EnsureDefaultContent();
    RunesList list;
    std::map<RuneName, Runes> dic;
    list.Init(dic);
    ASSERT_EQ(dic.size(), 11u);
    int expected = 1;
    for (const auto& [name, r] : dic) {
        EXPECT_EQ(int(name), expected++);
        EXPECT_EQ(r.name, name);
        EXPECT_EQ(r.count, 1);
        EXPECT_NE(r.add, nullptr);
        EXPECT_FALSE(r.description.empty());
    }
    EXPECT_EQ(dic[RuneName::回避率増加].max, 3);
    EXPECT_EQ(dic[RuneName::回復力増加].upRank, 4);
    EXPECT_EQ(dic[RuneName::移動速度増加].description, "rune.moveSpeed.desc");
    EXPECT_EQ(platform::Lang::Text(dic[RuneName::移動速度増加].description), "足が速くなる。");
}

TEST(RunesList, IconsComeFromTheCatalog) {
    game_test::UnitFixture f;
    RunesList list(f.gm->GameConf());
    const game::ImageRunes& im = f.gm->GameConf()->imageRunes;
    // Two null pointers would compare equal below, so the catalog must really hold the icon.
    EXPECT_NE(im.attack, nullptr);
    EXPECT_EQ(list.attack.image, im.attack);
    EXPECT_EQ(list.moveSpeed.image, im.moveSpeed);
    EXPECT_NE(list.attack.image, list.moveSpeed.image);
}

TEST(RunesList, GainOfOneCopyByRank) {
    RunesList l;
    struct Case {
        const Runes* rune;
        int rank;
        int intGain;
        float floatGain;
    };
    // Attack gives 20 up to rank 6 and 20 x 2 = 40 from rank 7 to its max of 8; rank 0 and ranks
    // above the max give nothing.
    const Case cases[] = {
        {&l.attack, 0, 0, 0},  // rank 0 gains nothing
        {&l.attack, 1, 20, 20},
        {&l.attack, 6, 20, 20},  // just below the multiplier
        {&l.attack, 7, 40, 40},  // the multiplier starts exactly at upRank
        {&l.attack, 8, 40, 40},
        {&l.attack, 9, 0, 0},          // above max
        {&l.attackSpeed, 2, 0, 0.8f},  // integer gain truncates the value 0.8 to 0
        {&l.attackSpeed, 3, 0, 1.6f},
        {&l.restore, 3, 10, 10},
        {&l.restore, 4, 20, 20},
        {&l.critAttack, 4, 0, 0.1f},
        {&l.critAttack, 5, 0, 0.3f},
        {&l.dodge, 3, 0, 0.1f},  // upRank 0 never multiplies, although upPara is 0
        {&l.dodge, 4, 0, 0},
        {&l.moveSpeed, 2, 50, 50},
        {&l.moveSpeed, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << game::NameOf(c.rune->name) << " rank " << c.rank);
        EXPECT_EQ(RunesList::ValueCheckInt(*c.rune, true, c.rank), c.intGain);
        // Taking back uses the same rank and flips the sign.
        EXPECT_EQ(RunesList::ValueCheckInt(*c.rune, false, c.rank), -c.intGain);
        EXPECT_FLOAT_EQ(RunesList::ValueCheckFloat(*c.rune, true, c.rank), c.floatGain);
        EXPECT_FLOAT_EQ(RunesList::ValueCheckFloat(*c.rune, false, c.rank), -c.floatGain);
    }
    // Both value and upPara are truncated before they are multiplied.
    Runes odd = l.attack;
    // 2 x 2 = 4 at rank 7, where the multiplier applies; truncating the product 8.41 instead would
    // give 8.
    odd.value = 2.9f;
    odd.upPara = 2.9f;
    EXPECT_EQ(RunesList::ValueCheckInt(odd, true, 7), 4);
}

namespace {
// A copy of the numbers, because the appliers change the unit in place.
struct Stats {
    int attack, attackPower, hpMax, hp, mpMax, mp, armor, restoreHp, restoreMp, move;
    float attackSpeed, critAttack, critDamage, dodge, moveSpeed;
    explicit Stats(const game::UnitBace& u)
        : attack(u.attack),
          attackPower(u.attackPower),
          hpMax(u.hpMax),
          hp(u.hp),
          mpMax(u.mpMax),
          mp(u.mp),
          armor(u.armor),
          restoreHp(u.restoreHp),
          restoreMp(u.restoreMp),
          move(u.move),
          attackSpeed(u.AttackSpeed()),
          critAttack(u.critAttack),
          critDamage(u.critDamage),
          dodge(u.dodge),
          moveSpeed(u.MoveSpeed()) {}
};
}  // namespace

TEST(RunesList, AppliersChangeTheHeroAndTakeBackTheSameAmount) {
    game_test::UnitFixture f;
    game::UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, nullptr);
    ASSERT_NE(u, nullptr);
    RunesList l;
    std::map<RuneName, Runes> dic;
    l.Init(dic);

    const Stats before(*u);
    // Ranks are applied one at a time, since the gain depends on the rank: attack sums to 6 x 20 +
    // 2 x 40 = 200.
    for (auto& [name, r] : dic)
        for (int rank = 1; rank <= r.max; ++rank) r.add(u, true, rank);
    // Sums of the gains of ranks 1..max.
    EXPECT_EQ(u->attack, before.attack + 200);
    EXPECT_EQ(u->attackPower, before.attackPower + 500);
    EXPECT_EQ(u->hpMax, before.hpMax + 500);
    EXPECT_EQ(u->hp, before.hp + 500);  // current HP rises with the maximum
    EXPECT_EQ(u->mpMax, before.mpMax + 500);
    EXPECT_EQ(u->mp, before.mp + 500);
    EXPECT_NEAR(u->AttackSpeed(), before.attackSpeed + 0.8f * 2 + 1.6f * 3, 1e-4f);
    EXPECT_EQ(u->armor, before.armor + 100);
    // Three ranks of 10 and two of 20, on both HP and MP.
    EXPECT_EQ(u->restoreHp, before.restoreHp + 70);
    EXPECT_EQ(u->restoreMp, before.restoreMp + 70);
    // Four ranks of 0.1 and one of 0.3.
    EXPECT_NEAR(u->critAttack, before.critAttack + 0.7f, 1e-4f);
    EXPECT_NEAR(u->critDamage, before.critDamage + 3.5f, 1e-4f);
    EXPECT_NEAR(u->dodge, before.dodge + 0.3f, 1e-4f);
    // Movement: the gain goes on the walking speed (hundredths of a unit per second); the
    // speed factor is untouched.
    EXPECT_EQ(u->move, before.move + 100);
    EXPECT_FLOAT_EQ(u->MoveSpeed(), before.moveSpeed);

    // Taken back with the same rank numbers: removing attack eight times at rank 1 would return
    // 160 of the 200.
    for (auto& [name, r] : dic)
        for (int rank = r.max; rank >= 1; --rank) r.add(u, false, rank);
    EXPECT_EQ(u->attack, before.attack);
    EXPECT_EQ(u->hpMax, before.hpMax);
    EXPECT_EQ(u->hp, before.hp);
    EXPECT_EQ(u->move, before.move);
    // Adding and subtracting floats can leave a rounding remainder, so these two checks allow a
    // small tolerance.
    EXPECT_NEAR(u->AttackSpeed(), before.attackSpeed, 1e-4f);
    EXPECT_NEAR(u->dodge, before.dodge, 1e-4f);
}
