// Every screen's texts, in each language and in the pseudo language (every text 40 % longer,
// accented), laid out with the real fonts (not the approximate metrics of headless runs) at
// a desktop window, a portrait phone, a tall portrait phone (the narrowest screen canvas)
// and a wide landscape phone: each text fits its rectangle once the wrapping and shrinking
// its Text allows are applied, as the renderer draws it, and no two texts shown at the same
// time overlap.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/control/PlayerManager.h"
#include "game/runes/RuneBaceRow.h"
#include "game/runes/RuneShowInBattle.h"
#include "game/runes/RuneText.h"
#include "game/runes/RuneViewInBattle.h"
#include "game/runes/RunesList.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UISpawnShow.h"
#include "game/ui/UITips.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/text/Lang.h"
#include "platform/text/PseudoLang.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Screen.h"
#include "render/FontAtlas.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// One state of the screens: the objects shown together (made active for the look), and
// the object under which texts must not overlap each other.
struct ScreenState {
    const char* name;
    std::vector<const char*> shown;
    const char* root;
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
        int row = 0;
        for (GameObject* o : w.objects()) {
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
        }
    }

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
    int checked = 0;
    for (const std::string& code : Lang::Available()) {
        Lang::SetCurrent(code);
        menu->OnSettings();  // writes the settings' values in this language
        menu->Resume();
        for (const Size& size : sizes) {
            platform::Screen::SetSize(size.w, size.h);
            for (const ScreenState& s : kScreens) {
                // The rows show every rune kind in turn; the tips and the banner both texts.
                const int passes =
                    std::string_view(s.name).find("rune") != std::string_view::npos ||
                            std::string_view(s.name).find("end") != std::string_view::npos
                        ? game::kRuneKinds
                        : 2;
                for (int pass = 0; pass < passes; ++pass) {
                    FillCodeTexts(t.world, pass);
                    if (auto* ui = Find(t.world, "UIManager")) {
                        if (auto* tips = ui->GetComponent<game::UITips>())
                            tips->Show(pass == 0 ? game::UITips::kDefault : "lobby.tips.portal");
                        if (auto* banner = ui->GetComponent<game::UISpawnShow>()) {
                            banner->Show();
                            if (banner->text && pass == 1) banner->text->SetKey("banner.last");
                        }
                    }
                    const std::string where = code + " " + std::to_string(size.w) + "x" +
                                              std::to_string(size.h) + " " + s.name;
                    const std::vector<Placed> placed = Lay(t.world, s);
                    for (const Placed& p : placed) {
                        ++checked;
                        EXPECT_TRUE(p.fit.fits)
                            << where << ": " << p.path << " \"" << p.text << "\" needs "
                            << p.fit.size.x << "x" << p.fit.size.y << " px at " << p.fit.fontSize
                            << " px, its rectangle is " << p.box.width << "x" << p.box.height;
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
