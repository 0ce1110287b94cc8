// The screens as laid out on a phone held either way and on a wide one, at every UI scale the
// settings allow: every text and control stays on the screen, no two texts of a screen
// overlap, the end screen's cards fill its grid in order, and the settings screen does not
// move under the finger that changes the scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/frame/Settings.h"
#include "game/runes/RuneInBattlePosManger.h"
#include "game/runes/RuneManager.h"
#include "game/runes/RuneModal.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIManager.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Screen.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using platform::Rect;

namespace {

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{1280, 720}, {720, 1280}, {2400, 1080}};
constexpr float kScales[] = {game::Settings::kMinUiScale, 1.0f, 1.25f, game::Settings::kMaxUiScale};

bool Under(const platform::GameObject& o, const platform::GameObject* root) {
    for (const platform::Node* n = &o.transform(); n; n = n->parent())
        if (&n->gameObject() == root) return true;
    return false;
}

// Where a text's letters are, in screen pixels, as the renderer places them in its rect.
Rect Ink(const platform::UiDrawItem& item) {
    const auto* t = static_cast<const platform::Text*>(item.graphic);
    const platform::Vec2 size = platform::Gui::fontMetrics().TextSize(
        t->text, static_cast<float>(t->fontSize) * item.unitScale);
    const int h = static_cast<int>(t->alignment) % 3, v = static_cast<int>(t->alignment) / 3;
    const Rect& r = item.rect;
    const float x = h == 0 ? r.x : h == 1 ? r.x + (r.width - size.x) / 2 : r.x + r.width - size.x;
    const float top = r.y + r.height;
    const float y = v == 0 ? top - size.y : v == 1 ? r.y + (r.height - size.y) / 2 : r.y;
    return {x, y, size.x, size.y};
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kSlack = 1.0f;  // letters that touch are not on top of each other
    return a.x + a.width - kSlack > b.x && b.x + b.width - kSlack > a.x &&
           a.y + a.height - kSlack > b.y && b.y + b.height - kSlack > a.y;
}

bool Inside(const Rect& r, Size s) {
    constexpr float kSlack = 1.0f;
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= s.w + kSlack &&
           r.y + r.height <= s.h + kSlack;
}

bool IsControl(const platform::GameObject& o) {
    return o.GetComponent<platform::Button>() || o.GetComponent<platform::Slider>();
}

std::string Where(const platform::GameObject& o) {
    std::string path;
    for (const platform::Node* n = &o.transform(); n; n = n->parent())
        path = n->gameObject().name() + (path.empty() ? "" : "/") + path;
    return path;
}

// The lobby with its screens, and a scratch data folder.
class ScreenLayout : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = testing_support::UniqueTempDir("screen_layout");
        std::filesystem::remove_all(data_);
        oldData_ = platform::Files::PersistentDataPath();
        platform::Files::SetPersistentDataPath(data_.string());
        platform::Assets::EnsureDefaultContent();
        t_.world.LoadScene(0);
        t_.Frames(2);
        ui_ = game::UIManager::Instance();
        ASSERT_NE(ui_, nullptr);
        rm_ = game::RuneManager::Instance();
        ASSERT_NE(rm_, nullptr);
        rm_->CreatRunesList();
        rm_->InitDicRunesCanAdd();
    }
    void TearDown() override {
        platform::Screen::SetSize(platform::Screen::kDefaultWidth,
                                  platform::Screen::kDefaultHeight);
        game::Settings::Current() = game::GameSettings{};
        game::Settings::Apply(game::Settings::Current());
        platform::Files::SetPersistentDataPath(oldData_);
        std::filesystem::remove_all(data_);
    }
    // `open`, when given, (re)opens the screen once the scale is set: the settings screen
    // keeps the scale it was opened with.
    const std::vector<platform::UiDrawItem>& LayOut(Size s, float scale,
                                                    const std::function<void()>& open = {}) {
        platform::Screen::SetSize(s.w, s.h);
        platform::Canvas::SetUserScale(scale);
        if (open) open();
        platform::UiSystem& ui = t_.world.System<platform::UiSystem>();
        ui.Layout();
        return ui.drawItems();
    }
    // Every text and control of the screen `root` on the screen, and no two of its texts on
    // top of each other, at every size and scale.
    void ExpectFits(const platform::GameObject* root, const char* what,
                    const std::function<void()>& open = {}) {
        ASSERT_NE(root, nullptr) << what;
        for (Size s : kSizes)
            for (float scale : kScales) {
                SCOPED_TRACE(testing::Message() << what << " at " << s.w << "x" << s.h << ", UI "
                                                << scale * 100 << " %");
                std::vector<const platform::UiDrawItem*> texts;
                for (const platform::UiDrawItem& item : LayOut(s, scale, open)) {
                    const platform::GameObject& o = item.graphic->gameObject();
                    if (!Under(o, root) || item.color.a <= 0) continue;
                    if (IsControl(o)) {
                        EXPECT_TRUE(Inside(item.rect, s)) << Where(o);
                    }
                    if (item.kind != platform::UiDrawItem::Kind::Text) continue;
                    if (static_cast<const platform::Text*>(item.graphic)->text.empty()) continue;
                    EXPECT_TRUE(Inside(Ink(item), s)) << Where(o);
                    texts.push_back(&item);
                }
                for (size_t i = 0; i < texts.size(); ++i)
                    for (size_t j = i + 1; j < texts.size(); ++j)
                        EXPECT_FALSE(Overlap(Ink(*texts[i]), Ink(*texts[j])))
                            << Where(texts[i]->graphic->gameObject()) << " \""
                            << static_cast<const platform::Text*>(texts[i]->graphic)->text
                            << "\" and " << Where(texts[j]->graphic->gameObject()) << " \""
                            << static_cast<const platform::Text*>(texts[j]->graphic)->text << "\"";
            }
    }
    // Every text and control of a panel inside the panel's own rect (its backdrop aside):
    // a row added to a panel grows the panel, which is what its fitting scales.
    void ExpectInsideItself(const platform::GameObject* panel, const char* what) {
        ASSERT_NE(panel, nullptr) << what;
        for (Size s : kSizes) {
            SCOPED_TRACE(testing::Message() << what << " at " << s.w << "x" << s.h);
            const auto& items = LayOut(s, 1.0f);
            Rect own{};
            for (const platform::UiDrawItem& item : items)
                if (&item.graphic->gameObject() == panel) own = item.rect;
            ASSERT_GT(own.width, 0) << "the panel draws its own card";
            for (const platform::UiDrawItem& item : items) {
                const platform::GameObject& o = item.graphic->gameObject();
                if (&o == panel || !Under(o, panel) || o.name() == "Dim") continue;
                const Rect r =
                    item.kind == platform::UiDrawItem::Kind::Text ? Ink(item) : item.rect;
                if (item.kind == platform::UiDrawItem::Kind::Text &&
                    static_cast<const platform::Text*>(item.graphic)->text.empty())
                    continue;
                EXPECT_TRUE(r.x >= own.x - 1 && r.y >= own.y - 1 &&
                            r.x + r.width <= own.x + own.width + 1 &&
                            r.y + r.height <= own.y + own.height + 1)
                    << Where(o);
            }
        }
    }
    game::RuneInBattlePosManger* Slots() const {
        return ui_->runeModal.Get()->runeInBattlePosManger.Get();
    }
    void Gain(game::RuneName name) { Slots()->AddRuneShow(rm_->dicRunes.at(name), false, false); }

    testing_support::TestWorld t_{1};
    std::filesystem::path data_;
    std::string oldData_;
    game::UIManager* ui_ = nullptr;
    game::RuneManager* rm_ = nullptr;
};

}  // namespace

TEST_F(ScreenLayout, TheEndScreenWithEightRunesFits) {
    using R = game::RuneName;
    for (R r : {R::会心ダメッジ増加, R::魔法攻撃力増加, R::攻撃速度増加, R::回復力増加,
                R::会心率増加, R::防御力増加, R::移動速度増加, R::回避率増加})
        Gain(r);
    ui_->GameOver(true);
    ExpectFits(ui_->gameOverModal.Get()->obj.Get(), "the end screen");
}

TEST_F(ScreenLayout, TheRuneChoiceAndThePauseAndSettingsScreensFit) {
    game::RuneModal* modal = ui_->runeModal.Get();
    modal->Show();
    modal->AddRune();
    ExpectFits(modal->obj.Get(), "the rune choice");
    modal->Hide();
    game::PauseMenu* pause = game::PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    pause->Pause();
    ExpectFits(pause->pausePanel.Get(), "the pause screen");
    ExpectInsideItself(pause->pausePanel.Get(), "the pause screen");
    pause->OnSettings();
    ExpectFits(pause->settingsPanel.Get(), "the settings screen", [pause] {
        pause->OnSettingsBack();
        pause->OnSettings();
    });
    ExpectInsideItself(pause->settingsPanel.Get(), "the settings screen");
    pause->Resume();
    ExpectFits(t_.world.Find("HUD"), "the HUD");
}

// A kind gained again is listed once, and the cards after it close up: the shown cards take
// the grid's first cells in order, on either screen shape.
TEST_F(ScreenLayout, TheEndScreensCardsFillTheGridInOrder) {
    game::UIGameOver* over = ui_->gameOverModal.Get();
    std::vector<platform::RectTransform*> rows;
    for (platform::Node* n : over->runesRow.Get()->children())
        rows.push_back(n->gameObject().GetComponent<platform::RectTransform>());
    ASSERT_GE(rows.size(), 4u);
    std::vector<platform::Vec2> cells, portraitCells;
    for (const platform::RectTransform* r : rows) {
        cells.push_back(r->anchoredPosition);
        portraitCells.push_back(r->portrait.anchoredPosition);
    }
    using R = game::RuneName;
    for (R r : {R::攻撃力増加, R::攻撃力増加, R::回避率増加, R::攻撃力増加, R::防御力増加}) Gain(r);
    ui_->GameOver(false);
    // Rows 0, 2 and 4 show the three kinds; they stand in cells 0, 1 and 2.
    const size_t shown[] = {0, 2, 4};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(rows[shown[k]]->anchoredPosition, cells[k]) << "row " << shown[k];
        EXPECT_EQ(rows[shown[k]]->portrait.anchoredPosition, portraitCells[k])
            << "row " << shown[k];
    }
}

// Pressing "+" changes the UI scale at once (the screens behind show it), but the settings
// screen keeps the size it opened with, so the next press lands on "+" again; it takes the
// new scale when it is opened again.
TEST_F(ScreenLayout, TheSettingsScreenStaysUnderTheFingerWhileTheScaleChanges) {
    game::PauseMenu* pause = game::PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    auto upRect = [&] {
        LayOut({1280, 720}, platform::Canvas::userScale());
        Rect r;
        const platform::Node* up = pause->settingsPanel.Get()->transform().Find("UiScale/Up");
        EXPECT_NE(up, nullptr);
        if (up) up->gameObject().GetComponent<platform::RectTransform>()->GetScreenRect(r);
        return r;
    };
    game::Settings::Current().uiScale = game::Settings::kMinUiScale;
    game::Settings::Apply(game::Settings::Current());
    pause->OnSettings();
    const Rect before = upRect();
    for (int i = 0; i < 3; ++i) pause->OnUiScaleUp();
    EXPECT_FLOAT_EQ(platform::Canvas::userScale(), game::Settings::kMaxUiScale);
    const Rect after = upRect();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.width, before.width);
    pause->OnSettingsBack();
    pause->OnSettings();
    EXPECT_GT(upRect().width, before.width * 1.2f) << "opened again, it shows the new scale";
    pause->Resume();
}
