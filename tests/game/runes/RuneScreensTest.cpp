#include <gtest/gtest.h>

#include <set>

#include "game/lobby/LobbyManager.h"
#include "game/runes/RuneModal.h"
#include "game/runes/RuneText.h"
#include "game/runes/RuneWorld.h"
#include "game/ui/UIManager.h"
#include "platform/core/Time.h"

using game::RuneName;
using game::Runes;
using game_test::Compact;
using game_test::RuneWorld;

namespace {

// Gives a marker text for an unset reference, so a missing widget fails a comparison with
// something readable instead of a null access.
std::string Text(const platform::Ref<platform::Text>& t) { return t ? t->text : "<none>"; }
// An unset reference counts as inactive, so a null object satisfies a check for hidden but fails
// one for shown.
bool Active(const platform::Ref<platform::GameObject>& o) { return o && o->activeSelf(); }

// A rune world with the screens, the loadout in `slots` and the hero change done.
struct Screens {
    // The order matters: the screens must exist and the file must be on disk before the hero
    // change, which reads the loadout and fills the preset slots from it.
    explicit Screens(const std::array<int, 10>& slots = {}, uint64_t seed = 1) : w(seed) {
        w.WithScreens();
        w.Save(Compact(slots));
        w.rm->ResetDicRunesWhenHeroChange();
        modal = w.ui->runeModal.Get();
        slotsUi = modal->runeInBattlePosManger.Get();
        view = w.ui->runeViewInBattle.Get();
        over = w.ui->gameOverModal.Get();
    }
    // What the progression does at a fight start.
    void FightStart() {
        // Rebuilt first, because AddRune draws its offers from this pool.
        w.rm->InitDicRunesCanAdd();
        modal->Show();
        modal->AddRune();
    }
    RuneWorld w;
    game::RuneModal* modal = nullptr;
    game::RuneInBattlePosManger* slotsUi = nullptr;
    game::RuneViewInBattle* view = nullptr;
    game::UIGameOver* over = nullptr;
};

}  // namespace

TEST(RuneText, ValueTextsAndEffects) {
    platform::Assets::EnsureDefaultContent();  // the number patterns are the catalogue's
    EXPECT_EQ(game::RuneValueText(0.1f), "10%");
    EXPECT_EQ(game::RuneValueText(0.8f), "80%");
    EXPECT_EQ(game::RuneValueText(1.0f), "100%");
    EXPECT_EQ(game::RuneValueText(20.0f), "20");
    EXPECT_EQ(game::RuneValueText(10.0f), "10");
    EXPECT_EQ(game::RuneValueText(2.5f), "2.5");

    RuneWorld w;
    game::UnitBace* h = w.hero;
    h->attack = 30;
    h->critAttack = 0.1f;
    h->move = 400;
    h->SetMoveSpeed(1);
    const game::RunesList l;
    Runes attack7 = l.attack;
    attack7.count = 7;  // the doubled rank
    Runes crit = l.critAttack;
    Runes move = l.moveSpeed;
    EXPECT_EQ(game::RuneEffectText(l.attack, h), "攻撃力 30 → 50");
    EXPECT_EQ(game::RuneEffectText(attack7, h), "攻撃力 30 → 70");
    EXPECT_EQ(game::RuneEffectText(crit, h), "会心率 10% → 20%");
    EXPECT_EQ(game::RuneEffectText(move, h), "移動速度 4.0 → 4.5");
    EXPECT_EQ(game::RuneEffectText(l.attack, nullptr), "攻撃力 +20");
}

TEST(RuneModal, OfferPausesTheGameAndWaitsForThePlayerWithoutBattleAuto) {
    Screens s;
    s.FightStart();
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Active(s.modal->obj));
    ASSERT_EQ(s.modal->runeRowList.size(), 3u);
    std::set<RuneName> kinds;
    for (auto& r : s.modal->runeRowList) {
        EXPECT_TRUE(Active(r->m_Obj));
        EXPECT_EQ(Text(r->m_NameText), game::NameOf(r->rune.name));
        EXPECT_EQ(Text(r->m_CountText), "1");
        EXPECT_EQ(Text(r->m_MaxText), std::to_string(r->rune.max));
        EXPECT_EQ(Text(r->m_VauleText), game::RuneValueText(r->rune.value));
        EXPECT_EQ(Text(r->m_EffectText), game::RuneEffectText(r->rune, s.w.hero));
        EXPECT_EQ(r->m_Slot->sprite, r->rune.image);
        EXPECT_NE(r->rune.image, nullptr);
        kinds.insert(r->rune.name);
    }
    EXPECT_EQ(kinds.size(), 3u);
    // The three offers were taken out of the pool: 11 - 3 = 8.
    EXPECT_EQ(s.w.rm->dicRunesCanAdd.size(), 8u);
    EXPECT_TRUE(s.modal->getToggele->isOn);
    EXPECT_FALSE(s.modal->gotToggele->isOn);

    s.w.f.Frames(600);  // ten seconds at 60 frames a second
    EXPECT_TRUE(Active(s.modal->obj)) << "without battle-auto the screen waits";
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    // Ten seconds is well past the three-second automatic choice, so a countdown that ran here
    // would have reached zero.
    EXPECT_GT(s.modal->aiChoseRune, 0.0f);
}

TEST(RuneModal, ChoosingARuneCountsAppliesShowsAndResumes) {
    Screens s;
    s.FightStart();
    game::RuneBaceRow* row = s.modal->runeRowList[1].Get();
    // Puts a known rune in the row, since the drawn offer depends on the seed and the expected
    // gain of 20 belongs to attack.
    row->Init(s.w.rm->dicRunes.at(RuneName::攻撃力増加));
    const Runes r = row->rune;
    const int attackBefore = s.w.hero->attack;
    row->OnClickInRuneChoiceCanvas();

    EXPECT_EQ(s.w.rm->RunesCount.at(r.name), 1);
    EXPECT_EQ(s.w.f.party->gotRuneInBattle.size(), 1u);
    EXPECT_EQ(s.w.f.party->gotRuneInBattle[0].name, r.name);
    EXPECT_EQ(s.w.hero->attack, attackBefore + 20);
    ASSERT_EQ(s.slotsUi->runeGotList.size(), 1u);
    EXPECT_EQ(s.slotsUi->runeGotList[0].name, r.name);
    game::RuneShowInBattle* slot0 = s.slotsUi->runeInBattleGroup[0].Get();
    EXPECT_TRUE(Active(slot0->m_SlotObj));
    EXPECT_TRUE(Active(slot0->m_Overlay)) << "a gained rune is in effect";
    EXPECT_EQ(s.w.rm->dicRunesCanAdd.rbegin()->second.name, r.name)
        << "put back at the end of the pool";
    EXPECT_FALSE(Active(s.modal->obj));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    for (auto& rr : s.modal->runeRowList) EXPECT_FALSE(Active(rr->m_Obj));
    EXPECT_TRUE(Active(s.view->m_Obj));
    EXPECT_EQ(Text(s.view->m_NameText), game::NameOf(r.name));
}

TEST(RuneModal, BattleAutoChoosesAfterThreeSecondsOfUnscaledFixedSteps) {
    Screens s;
    s.w.f.party->battleAuto = true;
    s.FightStart();
    // 3 s is 150 fixed steps of 0.02 s, one per frame, while the game stands still (the
    // float sum of 150 steps lands a hair short of 3, so the choice comes a frame later).
    s.w.f.Frames(149);
    // 149 x 0.02 s = 2.98 s, so the choice is still open.
    EXPECT_TRUE(Active(s.modal->obj));
    // Two frames more make 151, enough for the extra frame that the float sum needs.
    s.w.f.Frames(2);
    EXPECT_FALSE(Active(s.modal->obj));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(s.slotsUi->runeGotList.size(), 1u);
    EXPECT_EQ(s.w.rm->RunesCount.size(), 1u);
}

TEST(RuneModal, ARuneTakenAtItsMaxIsShownPutBackAndLeftOutNextFight) {
    Screens s({11, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // one movement rune saved: max 2
    s.FightStart();
    // The saved rune counts as the first copy, so the offer has rank 2, which is the max.
    Runes move = s.w.rm->dicRunes.at(RuneName::移動速度増加);
    move.count = 2;
    s.modal->runeRowList[0]->rune = move;
    const int before = s.w.hero->move;
    s.modal->runeRowList[0]->OnClickInRuneChoiceCanvas();
    // +50 for the chosen rune, +50 for the saved one, granted with the first gain of the run
    EXPECT_EQ(s.w.hero->move, before + 100);
    EXPECT_EQ(s.slotsUi->runeGotList.size(), 1u);
    // Being at its max does not keep a taken rune out of the pool; the filter is applied by the
    // rebuild below.
    EXPECT_EQ(s.w.rm->dicRunesCanAdd.rbegin()->second.name, RuneName::移動速度増加);
    s.w.rm->InitDicRunesCanAdd();
    for (const auto& [k, r] : s.w.rm->dicRunesCanAdd) EXPECT_NE(r.name, RuneName::移動速度増加);
}

TEST(RuneInBattle, LoadoutIsGrantedInThreeStagesAndNoticedTwoSecondsApart) {
    // attack twice in the start slots, hp in the middle, armour in the last later slot
    Screens s({1, 1, 0, 3, 0, 0, 0, 0, 0, 6});
    auto preset = [&](int i) { return s.slotsUi->runePresetGroup[static_cast<size_t>(i)].Get(); };
    EXPECT_EQ(Text(preset(0)->m_CountText), "1");
    EXPECT_EQ(Text(preset(1)->m_CountText), "2");
    EXPECT_TRUE(Active(preset(1)->m_SlotObj));
    EXPECT_FALSE(Active(preset(1)->m_Overlay)) << "not granted yet";
    EXPECT_FALSE(Active(preset(2)->m_SlotObj));

    const int attack = s.w.hero->attack, hpMax = s.w.hero->hpMax, armor = s.w.hero->armor;
    const Runes mp = s.w.rm->dicRunes.at(RuneName::魔力増加);
    s.slotsUi->AddRuneShow(mp, false, false);  // first gain: slots 0 and 1
    EXPECT_EQ(s.w.hero->attack, attack + 40);
    EXPECT_TRUE(Active(preset(0)->m_Overlay));
    EXPECT_TRUE(Active(preset(1)->m_Overlay));
    EXPECT_EQ(s.w.f.party->gotRuneInBattle.size(), 2u);
    EXPECT_EQ(s.w.rm->RunesCount.at(RuneName::攻撃力増加), 2) << "granting does not count again";
    // The notice queue: the two granted attack runes (the chosen one is queued by the row).
    ASSERT_EQ(s.view->runelist.size(), 2u);
    EXPECT_TRUE(Active(s.view->m_Obj));
    EXPECT_EQ(Text(s.view->m_CountText), "1");
    s.w.f.Step(1.0f);
    s.view->Init(mp);  // queued while showing: the rhythm goes on
    s.w.f.Step(1.05f);
    EXPECT_EQ(Text(s.view->m_CountText), "2") << "the second notice 2 s after the first";
    s.w.f.Step(2.0f);
    EXPECT_EQ(Text(s.view->m_NameText), game::NameOf(RuneName::魔力増加));
    s.w.f.Step(2.0f);
    EXPECT_FALSE(Active(s.view->m_Obj));

    for (int n = 2; n <= 6; ++n) s.slotsUi->AddRuneShow(mp, false, false);
    EXPECT_EQ(s.w.hero->hpMax, hpMax) << "slot 3 waits for the seventh gain";
    s.slotsUi->AddRuneShow(mp, false, false);  // seventh
    EXPECT_EQ(s.w.hero->hpMax, hpMax + 50);
    EXPECT_EQ(s.w.f.party->gotRuneInBattle.size(), 3u) << "empty slots 2 and 4 grant nothing";
    // Slots 5 to 9 come with the last fight's rune choice, however many runes were gained.
    for (int c = 1; c < game::RuneInBattlePosManger::kLastStageChoice; ++c) s.slotsUi->ChoiceMade();
    EXPECT_EQ(s.w.hero->armor, armor) << "slot 9 waits for the eighth choice";
    s.slotsUi->ChoiceMade();
    EXPECT_EQ(s.w.hero->armor, armor + 10);
    EXPECT_EQ(s.w.f.party->gotRuneInBattle.size(), 4u);
}

TEST(RuneInBattle, AHeroChangeEmptiesSlotsWhoseNewLoadoutIsEmpty) {
    Screens s({1, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    s.slotsUi->AddRuneShow(s.w.rm->dicRunes.at(RuneName::魔力増加), false, false);
    EXPECT_EQ(s.slotsUi->runeGotList.size(), 1u);
    // Another hero kind with an empty loadout.
    s.w.hero->unitName = game::UnitName::DarkMage;
    // This kind has no file yet, so the hero change starts it with an empty loadout.
    s.w.rm->ResetDicRunesWhenHeroChange();
    EXPECT_TRUE(s.slotsUi->runeGotList.empty());
    EXPECT_FALSE(s.slotsUi->runePresetGroup[0]->rune.has_value());
    const int attack = s.w.hero->attack;
    // The list of gains was emptied, so this is a first gain again and would grant slot 0 if the
    // old preset were still there.
    s.slotsUi->AddRuneShow(s.w.rm->dicRunes.at(RuneName::魔力増加), false, false);
    EXPECT_EQ(s.w.hero->attack, attack) << "the old hero's slot 0 grants nothing";
    EXPECT_TRUE(s.w.f.party->gotRuneInBattle.size() == 2u) << "only the first hero's two grants";
}

TEST(UIGameOver, EachGainedKindIsListedOnceInTheRowOfItsFirstGain) {
    Screens s;
    const Runes a = s.w.rm->dicRunes.at(RuneName::攻撃力増加);
    const Runes b = s.w.rm->dicRunes.at(RuneName::回避率増加);
    // By position the gains are attack 0, attack 1, evasion 2, attack 3. Attack is listed in row 0
    // and evasion in row 2; positions 1 and 3 repeat a kind, so their rows stay hidden.
    for (const Runes* r : {&a, &a, &b, &a}) s.slotsUi->AddRuneShow(*r, false, false);
    s.w.ui->GameOver(true);
    EXPECT_TRUE(Active(s.over->obj));
    EXPECT_TRUE(Active(s.over->textWorldClear));
    EXPECT_FALSE(Active(s.over->textWorldOver));
    ASSERT_EQ(s.over->runeRowList.size(), 8u);
    const bool shown[8] = {true, false, true, false, false, false, false, false};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(Active(s.over->runeRowList[i]->m_Obj), shown[i]) << "row " << i;
    EXPECT_EQ(s.over->runeRowList[2]->rune.name, RuneName::回避率増加);

    // Keeping the evasion rune stores it in the first empty slot and ends the run.
    s.over->runeRowList[2]->OnClickInRuneSaveCanvas();
    EXPECT_EQ(s.w.rm->HeroRunes.StartRunes[0].name, RuneName::回避率増加);
    EXPECT_FALSE(Active(s.over->obj));
    EXPECT_EQ(s.w.f.party->Hero(), nullptr);
    EXPECT_FALSE(s.slotsUi->runeInBattleGroup[0]->rune.has_value()) << "in-battle slots emptied";
}

TEST(UIGameOver, AutoChoiceKeepsAShownRuneOrLeavesAFullLoadoutAlone) {
    struct Case {
        bool full;
        bool allAuto;
        bool ends;   // the run ends when the countdown runs out
        bool keeps;  // a rune is kept
    };
    // A full loadout leaves nothing to choose, so its countdown ends the run with or without
    // allAuto. With a free slot the run ends by itself just when allAuto is on.
    const Case cases[] = {{false, true, true, true},
                          {false, false, false, false},
                          {true, false, true, false},
                          {true, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "full " << c.full << " allAuto " << c.allAuto);
        Screens s(c.full ? std::array<int, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                         : std::array<int, 10>{});
        s.w.f.party->allAuto = c.allAuto;
        const Runes a = s.w.rm->dicRunes.at(RuneName::攻撃力増加);
        const Runes b = s.w.rm->dicRunes.at(RuneName::魔力増加);
        for (const Runes* r : {&a, &a, &a, &b}) s.slotsUi->AddRuneShow(*r, false, false);
        const std::string before = game_test::Read(s.w.File());
        s.w.ui->GameOver(false);
        EXPECT_TRUE(Active(s.over->textWorldOver));
        int shownRows = 0;
        for (auto& row : s.over->runeRowList) shownRows += Active(row->m_Obj);
        // With a full loadout no rune can be kept, so no row is offered; otherwise the four gains
        // come down to two kinds.
        EXPECT_EQ(shownRows, c.full ? 0 : 2);
        platform::Time::SetTimeScale(0);  // the countdown does not care about the time scale
        s.w.f.Frames(149);
        EXPECT_TRUE(Active(s.over->obj));
        s.w.f.Frames(2);
        EXPECT_EQ(!Active(s.over->obj), c.ends);
        const RuneName kept = s.w.rm->HeroRunes.StartRunes[0].name;
        if (c.keeps) {
            EXPECT_TRUE(kept == RuneName::攻撃力増加 || kept == RuneName::魔力増加) << int(kept);
            EXPECT_NE(game_test::Read(s.w.File()), before);
        } else {
            EXPECT_EQ(game_test::Read(s.w.File()), before) << "the file stays unchanged";
        }
        // The time scale is static and would carry over into the next case.
        platform::Time::SetTimeScale(1);
    }
}

TEST(UITips, DefaultTextHasTwoLines) {
    RuneWorld w;
    w.WithScreens();
    game::UITips* tips = w.ui->tips.Get();
    tips->Show();
    EXPECT_EQ(tips->text->text, "光る者が召喚を待っておる。\nその者たちへタッチを...");
    EXPECT_TRUE(tips->obj->activeSelf());
    tips->Show(game::LobbyManager::kPortalTip);
    EXPECT_EQ(tips->text->text, "異世界の扉へ進もう！！");
    tips->Hide();
    EXPECT_FALSE(tips->obj->activeSelf());
}

TEST(UIManager, ADuplicateSwitchesItselfOffAndGoesAway) {
    RuneWorld w;
    w.WithScreens();
    platform::GameObject* second =
        w.f.world().Instantiate(*platform::Assets::Get().Load("UIManager"));
    // Turns empty once the object is destroyed, whereas the raw pointer would dangle, so the check
    // after the frame uses this one.
    platform::Ref<platform::GameObject> ref = second;
    EXPECT_FALSE(second->activeSelf()) << "its screens never reach a draw";
    w.f.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(game::UIManager::Instance(), w.ui);
}

TEST(RuneText, EveryKindReadsItsStatNowAndAfterOrItsGain) {
    RuneWorld w;
    game::UnitBace* h = w.hero;
    h->attack = 30;
    h->attackPower = 12;
    h->hpMax = 360;
    h->mpMax = 80;
    h->armor = 5;
    h->restoreHp = 2;
    h->restoreMp = 1;
    h->critAttack = 0.1f;
    h->critDamage = 1.5f;
    h->dodge = 0.05f;
    h->move = 400;
    h->SetMoveSpeed(1);
    const game::RunesList l;
    struct Case {
        const Runes* rune;
        const char* withHero;
        const char* alone;
    };
    // The screens write these texts into their widgets' own buffers: every kind, both forms,
    // into a text that held something longer before.
    std::string out = "a leftover text that is longer than any effect line";
    // The restore rune moves two stats with one value: HP 2 + 10 = 12 and MP 1 + 10 = 11.
    for (const Case& k : {
             Case{&l.attack, "攻撃力 30 → 50", "攻撃力 +20"},
             Case{&l.attackPower, "魔法攻撃力 12 → 62", "魔法攻撃力 +50"},
             Case{&l.hp, "最大HP 360 → 410", "最大HP +50"},
             Case{&l.mp, "最大MP 80 → 130", "最大MP +50"},
             Case{&l.attackSpeed, "攻撃速度 ×1.00 → ×1.80", "攻撃速度 +0.80"},
             Case{&l.armor, "防御力 5 → 15", "防御力 +10"},
             Case{&l.restore, "回復力 HP 2・MP 1 → HP 12・MP 11", "回復力 +10"},
             Case{&l.critAttack, "会心率 10% → 20%", "会心率 +10%"},
             Case{&l.critDamage, "会心ダメッジ ×1.50 → ×2.00", "会心ダメッジ +0.50"},
             Case{&l.dodge, "回避率 5% → 15%", "回避率 +10%"},
             Case{&l.moveSpeed, "移動速度 4.0 → 4.5", "移動速度 +0.5"},
         }) {
        // The same string is reused for each line, so a writer that appended or left a tail would
        // fail the comparison.
        game::RuneEffectText(*k.rune, h, out);
        EXPECT_EQ(out, k.withHero);
        game::RuneEffectText(*k.rune, nullptr, out);
        EXPECT_EQ(out, k.alone);
    }
    // A default rune has no kind, and the text must be cleared rather than keep the last line.
    Runes none;
    game::RuneEffectText(none, h, out);
    EXPECT_EQ(out, "");
}
