// Every screen's texts, in each language and in the pseudo language (every text 40 % longer,
// accented), laid out with the real fonts (not the approximate metrics of headless runs) at
// a desktop window, a portrait phone, a tall portrait phone (the narrowest screen canvas)
// and a wide landscape phone, at every UI scale the settings offer: each text fits its
// rectangle once the wrapping and shrinking its Text allows are applied, as the renderer
// draws it, and no two texts shown at the same time overlap.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/adventure/RunRecord.h"
#include "game/control/PlayerManager.h"
#include "game/frame/RunHistory.h"
#include "game/frame/Settings.h"
#include "game/lobby/RunHistoryRow.h"
#include "game/lobby/RunHistoryScreen.h"
#include "game/lobby/SeedKeypad.h"
#include "game/runes/RuneBaceRow.h"
#include "game/runes/RuneShowInBattle.h"
#include "game/runes/RuneText.h"
#include "game/runes/RuneViewInBattle.h"
#include "game/runes/RunesList.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SkillCaption.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UISpawnShow.h"
#include "game/ui/UITips.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/text/Lang.h"
#include "platform/text/PseudoLang.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Screen.h"
#include "render/FontAtlas.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// One state of the screens: the objects shown together (made active for the look), the
// object under which texts must not overlap each other, and objects hidden in that state.
struct ScreenState {
    const char* name;
    std::vector<const char*> shown;
    const char* root;
    std::vector<const char*> hidden = {};
};

const ScreenState kScreens[] = {
    {"HUD", {}, "HUD"},
    {"saved and gained runes", {}, "UIManager/RuneInBattle"},
    {"tips", {"UIManager/Tips"}, "UIManager/Tips"},
    {"wave banner", {"UIManager/WaveBanner"}, "UIManager/WaveBanner"},
    {"rune notice", {"UIManager/RuneNotice"}, "UIManager/RuneNotice"},
    {"rune choice", {"UIManager/RuneModal"}, "UIManager/RuneModal"},
    {"end screen, clear",
     {"UIManager/GameOver", "UIManager/GameOver/Panel/Clear"},
     "UIManager/GameOver"},
    {"end screen, over",
     {"UIManager/GameOver", "UIManager/GameOver/Panel/Over"},
     "UIManager/GameOver"},
    {"pause", {"PauseCanvas/PausePanel", "PauseCanvas/PausePanel/Leave"}, "PauseCanvas/PausePanel"},
    {"settings", {"PauseCanvas/SettingsPanel"}, "PauseCanvas/SettingsPanel"},
    {"how to play", {"HowToCanvas/Panel"}, "HowToCanvas/Panel"},
    {"lobby run buttons", {"RunScreens/LobbyButtons"}, "RunScreens/LobbyButtons"},
    {"seed keypad", {"RunScreens/SeedPanel"}, "RunScreens/SeedPanel"},
    {"run history",
     {"RunScreens/HistoryPanel", "RunScreens/HistoryPanel/Box/Prev",
      "RunScreens/HistoryPanel/Box/Next"},
     "RunScreens/HistoryPanel",
     {"RunScreens/HistoryPanel/Box/Empty"}},
    {"run history, empty",
     {"RunScreens/HistoryPanel", "RunScreens/HistoryPanel/Box/Empty"},
     "RunScreens/HistoryPanel",
     {"RunScreens/HistoryPanel/Box/Rows"}},
};

GameObject* Find(World& w, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    for (GameObject* o : w.objects()) {
        if (o->transform().parent() || o->name() != root) continue;
        if (slash == std::string_view::npos) return o;
        if (Node* n = o->transform().Find(path.substr(slash + 1))) return &n->gameObject();
    }
    return nullptr;
}

bool Under(const GameObject& o, const GameObject& root) {
    for (const Node* n = &o.transform(); n; n = n->parent())
        if (&n->gameObject() == &root) return true;
    return false;
}

std::string PathOf(const GameObject& o) {
    std::string p = o.name();
    for (const Node* n = o.transform().parent(); n; n = n->parent())
        p = n->gameObject().name() + "/" + p;
    return p;
}

struct Placed {
    std::string path;
    std::string text;
    Rect box;  // the Text's rectangle, pixels
    Rect ink;  // where the set text lies in it
    TextFitResult fit;
};

// Where a set block lies in its box, by the Text's alignment (screen pixels, y up).
Rect Ink(const Rect& box, Vec2 size, TextAnchor a) {
    const int h = static_cast<int>(a) % 3, v = static_cast<int>(a) / 3;
    const float x = h == 0   ? box.x
                    : h == 1 ? box.x + (box.width - size.x) * 0.5f
                             : box.xMax() - size.x;
    // Upper alignments hang from the top edge (y up).
    const float y = v == 0   ? box.yMax() - size.y
                    : v == 1 ? box.y + (box.height - size.y) * 0.5f
                             : box.y;
    return {x, y, size.x, size.y};
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kSlack = 1;  // a pixel of touching is no overlap
    return a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() &&
           b.y + kSlack < a.yMax();
}

class ScreenTextFit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(render::FontAtlas::DefaultFontPath()))
            GTEST_SKIP() << "font not installed";
        Assets::EnsureDefaultContent();
        ASSERT_TRUE(PseudoLang::Ensure());
        ImGui::CreateContext();
        std::vector<uint32_t> cps;
        render::FontAtlas::CollectContentCodepoints(Assets::DefaultContentDir(), cps);
        for (const std::string& code : Lang::Available()) {
            Lang::SetCurrent(code);
            render::FontAtlas::CollectLanguageCodepoints(cps);
        }
        Lang::SetCurrent(Lang::kDefault);
        std::string error;
        ASSERT_TRUE(atlas.Load(render::FontAtlas::DefaultFontPath(), cps, error,
                               render::FontAtlas::DefaultLatinFontPath()))
            << error;
    }
    void TearDown() override {
        Lang::SetCurrent(Lang::kDefault);
        platform::Screen::SetSize(1280, 720);
        platform::Canvas::SetUserScale(1);
        if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    }

    // The texts the game writes by code, filled as the screens would fill them, with rune
    // `kind` (and the kinds after it) in the rows and a hero whose stats are the largest a
    // long run reaches, so every number is as long as it gets.
    void FillCodeTexts(World& w, int kind) {
        game::RunesList list(nullptr);
        std::vector<game::Runes> runes;
        std::map<game::RuneName, game::Runes> dic;
        list.Init(dic);
        for (auto& [name, r] : dic) runes.push_back(r);
        auto rune = [&](int i) {
            game::Runes r = runes[static_cast<size_t>(i) % runes.size()];
            r.count = r.max;
            return r;
        };
        // The run-history rows and the seed texts at their longest: a lost run of every room
        // with two companions, a long game time, the code with the widest symbols.
        game::RunHistoryEntry run;
        run.hero = "SkeletonHead";
        run.companions = {"WerewolfHead", "SkeletonHead"};
        run.rooms = 8;
        run.result = game::RunHistoryEntry::Result::over;
        run.gameSeconds = 9999.9f;
        run.ended = 1798975384;
        const std::string code = "WWWW-WWWW";
        std::string top, party;
        game::RunHistoryScreen::RowTexts(run, top, party);
        int row = 0;
        for (GameObject* o : w.objects()) {
            if (auto* r = o->GetComponent<game::RunHistoryRow>()) {
                if (r->topText) r->topText->text = top;
                if (r->partyText) r->partyText->text = party;
                if (r->seedText) r->seedText->text = code;
                for (auto* g : {r->watchMark.Get(), r->seedButton.Get()})
                    if (g) g->SetActive(true);
            }
            if (auto* h = o->GetComponent<game::RunHistoryScreen>())
                if (h->pageText) Lang::Format(h->pageText->text, "history.page", {"5", "5"});
            if (auto* k = o->GetComponent<game::SeedKeypad>()) {
                if (k->entryText) k->entryText->text = code;
                if (k->messageText) k->messageText->text = Lang::Text("seed.error.check");
                if (k->chosenText) Lang::Format(k->chosenText->text, "lobby.chosen.daily", {code});
            }
            if (auto* e = o->GetComponent<game::UIGameOver>())
                if (e->seedText) Lang::Format(e->seedText->text, "end.seed", {code});
            for (auto* r = o->GetComponent<game::RuneBaceRow>(); r; r = nullptr) {
                const game::Runes shown = rune(kind + row++);
                game::ShowRune(shown, game::RuneWidgets{r->m_Slot.Get(), r->m_NameText.Get(),
                                                        r->m_CountText.Get(), r->m_MaxText.Get(),
                                                        r->m_VauleText.Get(),
                                                        r->m_DescriptionText.Get(), nullptr});
                if (Text* e = r->m_EffectText.Get()) game::RuneEffectText(shown, hero, e->text);
            }
            if (auto* v = o->GetComponent<game::RuneViewInBattle>())
                game::ShowRune(
                    rune(kind),
                    game::RuneWidgets{v->m_Slot.Get(), v->m_NameText.Get(), v->m_CountText.Get(),
                                      v->m_MaxText.Get(), v->m_VauleText.Get(),
                                      v->m_DescriptionText.Get(), nullptr});
            if (auto* s = o->GetComponent<game::RuneShowInBattle>()) {
                const game::Runes r = rune(kind);
                s->Init(&r, false, false);
            }
            if (auto* g = o->GetComponent<game::UIGameOver>())
                if (Text* summary = g->summary.Get()) summary->text = LongestSummary();
            // The caption names each skill in turn.
            if (auto* c = o->GetComponent<game::SkillCaption>())
                c->Show(static_cast<game::SkillName>(1 + kind % kSkills));
        }
    }

    // The end screen's summary of the longest run: eight fights of three-figure seconds,
    // every source of damage, two companions with the longest names and a named killer.
    static std::string LongestSummary() {
        game::RunRecord r;
        const game::UnitName a = game::UnitName::SkeletonLithingArcher;
        const game::UnitName b = game::UnitName::FatBatUndead;
        r.Begin(0, &a, &b);
        float now = 0;
        for (int i = 0; i < 8; ++i) {
            r.FightStart(now);
            now += 188.8f;
            r.FightEnd(now, true);
        }
        r.heroDamage.fill(9'999'999);
        r.companionDamage.fill(9'999'999);
        r.End(now, false);
        r.heroFell = r.killerKnown = true;
        r.killerKind = game::UnitName::SkeletonLithingArcher;
        r.killerSource = game::HitSource::ultimate;
        return game::UIGameOver::SummaryText(r);
    }
    static constexpr int kSkills = static_cast<int>(game::SkillName::仲間召喚);

    // The texts of one screen state, set as the renderer sets them.
    std::vector<Placed> Lay(World& w, const ScreenState& s) {
        std::vector<std::pair<GameObject*, bool>> was;
        for (const char* p : s.shown) {
            GameObject* o = Find(w, p);
            EXPECT_NE(o, nullptr) << p;
            if (!o) continue;
            was.push_back({o, o->activeSelf()});
            o->SetActive(true);
        }
        for (const char* p : s.hidden) {
            GameObject* o = Find(w, p);
            EXPECT_NE(o, nullptr) << p;
            if (!o) continue;
            was.push_back({o, o->activeSelf()});
            o->SetActive(false);
        }
        std::vector<Placed> out;
        const GameObject* root = Find(w, s.root);
        EXPECT_NE(root, nullptr) << s.root;
        UiSystem& ui = w.System<UiSystem>();
        ui.Layout();
        std::string lines;
        for (const UiDrawItem& item : ui.drawItems()) {
            if (item.kind != UiDrawItem::Kind::Text || item.color.a <= 0) continue;
            const auto* t = static_cast<const Text*>(item.graphic);
            if (!root || !Under(t->gameObject(), *root) || t->text.empty()) continue;
            Placed p;
            p.path = PathOf(t->gameObject());
            p.text = t->text;
            p.box = item.rect;
            p.fit =
                TextFit::Fit(atlas, *t, item.unitScale, {item.rect.width, item.rect.height}, lines);
            p.ink = Ink(item.rect, p.fit.size, t->alignment);
            out.push_back(p);
        }
        for (auto it = was.rbegin(); it != was.rend(); ++it) it->first->SetActive(it->second);
        return out;
    }

    render::FontAtlas atlas;
    game::UnitBace* hero = nullptr;
};

}  // namespace

TEST_F(ScreenTextFit, EveryTextFitsItsRectangleAndNoneOverlapsAnother) {
    testing_support::TestWorld t;
    t.world.LoadScene(0);
    t.Frames(2);
    // The knight at the far end of a long run: the longest numbers the rune rows print.
    GameObject* knight = t.world.Instantiate(*Assets::Get().Load("RookieNight"));
    hero = knight->GetComponent<game::UnitBace>();
    ASSERT_NE(hero, nullptr);
    hero->attack = hero->attackPower = hero->hpMax = hero->mpMax = 99999;
    hero->armor = hero->restoreHp = hero->restoreMp = 9999;
    hero->move = 9999;
    auto* menu = game::PauseMenu::Instance();
    ASSERT_NE(menu, nullptr);

    struct Size {
        int w, h;
    } sizes[] = {{1280, 720}, {720, 1280}, {1080, 2400}, {2400, 1080}};
    // The settings' UI scales, smallest to largest.
    std::vector<float> scales;
    for (float f = game::Settings::kMinUiScale; f <= game::Settings::kMaxUiScale + 1e-3f;
         f += game::PauseMenu::kUiScaleStep)
        scales.push_back(f);
    ASSERT_EQ(scales.size(), 4u);
    int checked = 0;
    for (const std::string& code : Lang::Available()) {
        Lang::SetCurrent(code);
        menu->OnSettings();  // writes the settings' values in this language
        menu->Resume();
        for (const float scale : scales)
            for (const Size& size : sizes) {
                platform::Canvas::SetUserScale(scale);
                platform::Screen::SetSize(size.w, size.h);
                for (const ScreenState& s : kScreens) {
                    // The rows show every rune kind in turn, the HUD's caption every skill; the
                    // tips and the banner both texts.
                    const std::string_view name = s.name;
                    const int passes = name.find("rune") != std::string_view::npos ||
                                               name.find("end") != std::string_view::npos
                                           ? game::kRuneKinds
                                       : name == "HUD" ? kSkills
                                                       : 2;
                    for (int pass = 0; pass < passes; ++pass) {
                        FillCodeTexts(t.world, pass);
                        if (auto* ui = Find(t.world, "UIManager")) {
                            if (auto* tips = ui->GetComponent<game::UITips>())
                                tips->Show(pass == 0 ? game::UITips::kDefault
                                                     : "lobby.tips.portal");
                            if (auto* banner = ui->GetComponent<game::UISpawnShow>()) {
                                banner->Show();
                                if (banner->text && pass == 1) banner->text->SetKey("banner.last");
                            }
                        }
                        const std::string where =
                            code + " " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                            " UI " + std::to_string(static_cast<int>(scale * 100)) + " % " + s.name;
                        const std::vector<Placed> placed = Lay(t.world, s);
                        for (const Placed& p : placed) {
                            ++checked;
                            EXPECT_TRUE(p.fit.fits)
                                << where << ": " << p.path << " \"" << p.text << "\" needs "
                                << p.fit.size.x << "x" << p.fit.size.y << " px at "
                                << p.fit.fontSize << " px, its rectangle is " << p.box.width << "x"
                                << p.box.height;
                        }
                        for (size_t i = 0; i < placed.size(); ++i)
                            for (size_t j = i + 1; j < placed.size(); ++j)
                                EXPECT_FALSE(Overlap(placed[i].ink, placed[j].ink))
                                    << where << ": " << placed[i].path << " \"" << placed[i].text
                                    << "\" overlaps " << placed[j].path << " \"" << placed[j].text
                                    << "\"";
                    }
                }
            }
    }
    EXPECT_GT(checked, 1000) << "the screens were laid out";
}
