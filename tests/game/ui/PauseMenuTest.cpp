// The pause screen: the keys and focus that pause, the time scale it holds and gives back
// (also around a rune choice), and the settings it changes and writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/adventure/AdModeManager.h"
#include "game/control/PlayerManager.h"
#include "game/frame/Settings.h"
#include "game/lobby/LobbyManager.h"
#include "game/runes/RuneInBattlePosManger.h"
#include "game/runes/RuneModal.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/files/Files.h"
#include "platform/input/InputSystem.h"
#include "platform/text/Lang.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using platform::Key;
using platform::Time;

namespace {

struct PauseWorld {
    PauseWorld() {
        platform::Assets::EnsureDefaultContent();  // the settings texts are the catalogue's
        platform::World& w = t.world;
        platform::GameObject* root = w.CreateObject("PauseCanvas");
        menu = root->AddComponent<game::PauseMenu>();
        auto child = [&](const char* name) {
            platform::GameObject* o = w.CreateObject(name);
            o->transform().SetParent(&root->transform(), false);
            return o;
        };
        menu->pausePanel = child("PausePanel");
        menu->settingsPanel = child("SettingsPanel");
        menu->leaveButton = child("Leave");
        menu->musicSlider = child("Music")->AddComponent<platform::Slider>();
        menu->effectsSlider = child("Effects")->AddComponent<platform::Slider>();
        menu->uiScaleText = child("UiScale")->AddComponent<platform::Text>();
        menu->Awake();  // the fields are set after the component was added, as content would
        t.Frames(1);
    }
    ~PauseWorld() {
        Time::SetTimeScale(1);
        platform::Application::SetFocused(true);
        game::Settings::Current() = game::GameSettings{};
        game::Settings::Apply(game::Settings::Current());
    }
    void Key(platform::Key k) {
        auto& in = t.world.System<platform::InputSystem>();
        in.InjectKey(k, true);
        t.Frames(1);
        in.InjectKey(k, false);
        t.Frames(1);
    }
    bool PanelShown() const { return menu->pausePanel->activeSelf(); }

    testing_support::TestWorld t;
    game::PauseMenu* menu = nullptr;
};

}  // namespace

TEST(PauseMenu, EscapePAndBackPauseAndResume) {
    for (Key k : {Key::Escape, Key::P, Key::Back}) {
        SCOPED_TRACE(platform::KeyName(k));
        PauseWorld p;
        EXPECT_FALSE(p.PanelShown());
        p.Key(k);
        EXPECT_TRUE(game::PauseMenu::IsPaused());
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(p.PanelShown());
        EXPECT_FALSE(p.menu->leaveButton->activeSelf());  // no run to leave here
        const double before = Time::time();
        p.t.Frames(30);
        EXPECT_EQ(Time::time(), before);  // game time stands still
        p.Key(k);
        EXPECT_FALSE(game::PauseMenu::IsPaused());
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(p.PanelShown());
    }
}

TEST(PauseMenu, ARuneChoiceStaysPausedAndOneEndingMeanwhileIsHonouredOnResume) {
    PauseWorld p;
    Time::SetTimeScale(0);  // the rune choice is open
    p.menu->OnPauseButton();
    p.menu->OnResume();
    EXPECT_EQ(Time::timeScale(), 0);  // closing the pause screen leaves the choice waiting

    Time::SetTimeScale(1);
    p.menu->OnPauseButton();
    Time::SetTimeScale(0);  // a choice opens and closes while the pause screen is up
    Time::SetTimeScale(1);
    p.t.Frames(1);
    EXPECT_EQ(Time::timeScale(), 0);  // the pause holds
    p.menu->OnResume();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST(PauseMenu, LosingFocusPausesAndComingBackDoesNotResume) {
    PauseWorld p;
    platform::Application::SetFocused(false);
    p.t.Frames(1);
    EXPECT_TRUE(game::PauseMenu::IsPaused());
    platform::Application::SetFocused(true);
    p.t.Frames(5);
    EXPECT_TRUE(game::PauseMenu::IsPaused());
    EXPECT_EQ(Time::timeScale(), 0);
}

// The idle takeover counts real time without a touch, but not while the pause screen is up
// (by a key or by losing focus): a player who paused comes back to their own game.
TEST(PauseMenu, ThePauseScreenHoldsTheIdleClock) {
    for (const bool byFocus : {false, true}) {
        SCOPED_TRACE(byFocus ? "focus lost" : "pause key");
        PauseWorld p;
        game::PlayerManager* pm =
            p.t.world.CreateObject("PlayerManager")->AddComponent<game::PlayerManager>();
        pm->Init();
        pm->allAuto = pm->battleAuto = false;
        p.t.Frames(1);
        if (byFocus) {
            platform::Application::SetFocused(false);
            p.t.Frames(1);
        } else {
            p.Key(Key::P);
        }
        ASSERT_TRUE(game::PauseMenu::IsPaused());
        const float before = pm->noTouchTime;
        p.t.driver.RealSeconds(33);
        EXPECT_NEAR(pm->noTouchTime, before, 0.05f);
        EXPECT_FALSE(pm->allAuto);
        EXPECT_FALSE(pm->battleAuto);
    }
}

TEST(PauseMenu, SettingsTakeEffectAtOnceAndAreWrittenWhenTheScreenCloses) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("pause_settings");
    std::filesystem::remove_all(dir);
    const std::string oldData = platform::Files::PersistentDataPath();
    platform::Files::SetPersistentDataPath(dir.string());
    {
        PauseWorld p;
        p.menu->OnSettings();
        EXPECT_TRUE(game::PauseMenu::IsPaused());
        EXPECT_TRUE(p.menu->settingsPanel->activeSelf());
        EXPECT_FALSE(p.PanelShown());
        p.menu->OnUiScaleUp();
        EXPECT_FLOAT_EQ(platform::Canvas::userScale(), 1.25f);
        EXPECT_EQ(p.menu->uiScaleText->text, "125%");
        p.menu->OnFrameCap();
        EXPECT_EQ(platform::Application::targetFrameRate(), 30);
        p.menu->OnCameraShake();
        p.menu->OnAutoModesAtStart();
        p.menu->musicSlider->SetValue(0.5f);  // the player drags the slider
        p.t.Frames(1);
        EXPECT_FLOAT_EQ(game::Settings::Current().musicVolume, 0.5f);
        for (int i = 0; i < 5; ++i) p.menu->OnUiScaleUp();
        EXPECT_FLOAT_EQ(game::Settings::Current().uiScale, game::Settings::kMaxUiScale);
        EXPECT_FALSE(platform::Files::FileExists(game::Settings::DefaultPath()));  // not per change
        p.Key(Key::Escape);  // back out of the settings screen to the pause screen
        EXPECT_TRUE(p.PanelShown());
        EXPECT_TRUE(game::PauseMenu::IsPaused());
        game::GameSettings saved;
        ASSERT_EQ(game::Settings::Load(game::Settings::DefaultPath(), saved),
                  game::Settings::LoadResult::loaded);
        EXPECT_EQ(saved.frameCap, 30);
        EXPECT_FLOAT_EQ(saved.musicVolume, 0.5f);
        EXPECT_FLOAT_EQ(saved.uiScale, game::Settings::kMaxUiScale);
        EXPECT_FALSE(saved.cameraShake);
        EXPECT_FALSE(saved.autoModesAtStart);
    }
    platform::Files::SetPersistentDataPath(oldData);
    std::filesystem::remove_all(dir);
}

// The language row goes round the catalogues; every label follows at once, the keyed ones
// by themselves and the ones the screen writes when it sees the change. A --lang override
// holds until the player picks a language.
TEST(PauseMenu, TheLanguageRowSwitchesEveryTextAtOnce) {
    PauseWorld p;
    platform::Text* title = p.t.world.CreateObject("Title")->AddComponent<platform::Text>();
    title->SetKey("settings.title");
    p.menu->languageText = p.t.world.CreateObject("Language")->AddComponent<platform::Text>();
    p.menu->damageNumbersText = p.t.world.CreateObject("Damage")->AddComponent<platform::Text>();
    ASSERT_TRUE(game::Settings::SetLanguageOverride("en"));
    game::Settings::Apply(game::Settings::Current());
    EXPECT_EQ(platform::Lang::current(), "en");
    EXPECT_EQ(title->text, "Settings");

    p.menu->OnSettings();
    EXPECT_EQ(p.menu->languageText->text, "English");
    EXPECT_EQ(p.menu->damageNumbersText->text, "On");
    p.menu->OnLanguage();
    EXPECT_EQ(platform::Lang::current(), "ja");
    EXPECT_EQ(game::Settings::Current().language, "ja");
    EXPECT_EQ(title->text, "設定  Settings");
    EXPECT_EQ(p.menu->languageText->text, "日本語");
    EXPECT_EQ(p.menu->damageNumbersText->text, "ON");

    p.menu->OnLanguage();
    EXPECT_EQ(game::Settings::Current().language, "en");
    platform::Lang::SetCurrent("ja");  // a change from elsewhere: the open screen catches up
    p.t.Frames(1);
    EXPECT_EQ(p.menu->languageText->text, "日本語");
    EXPECT_EQ(p.menu->damageNumbersText->text, "ON");
    game::Settings::ClearLanguageOverride();
}

namespace {
int LiveUnitsOfKind(platform::World& w, game::UnitName kind) {
    int n = 0;
    for (platform::GameObject* o : w.objects())
        if (const auto* u = o->activeInHierarchy() ? o->GetComponent<game::UnitBace>() : nullptr)
            n += u->unitName == kind;
    return n;
}
}  // namespace

// Leaving a run in the middle of a fight takes the hero out of play, as the end screen does
// after a clear: the lobby the player comes back to has its own two heroes and no third one
// left over from the adventure. A player who switched the auto modes off comes back to a
// lobby that waits for their pick (the lobby's copy of the game manager's object, destroyed
// at the end of its first frame, must not pick with its own auto modes meanwhile).
TEST(PauseMenuScene, LeavingARunLeavesNoHeroBehindAndTheLobbyWaitsForThePlayer) {
    testing_support::TestWorld t(3);
    const std::filesystem::path dir = testing_support::UniqueTempDir("pause_leave");
    const std::string oldData = platform::Files::PersistentDataPath();
    std::filesystem::remove_all(dir);
    platform::Files::SetPersistentDataPath(dir.string());
    platform::Assets::EnsureDefaultContent();
    t.world.LoadScene(0);
    ASSERT_TRUE(t.driver.Until(
        [] {
            const game::AdModeManager* ad = game::AdModeManager::Instance();
            return ad && ad->QuestStatus() == game::QuestStatus::battle;
        },
        120));
    game::PlayerManager* pm = game::PlayerManager::Instance();
    ASSERT_TRUE(pm && pm->Hero());
    const game::UnitName hero = pm->Hero()->unitName;
    t.Step(3);
    pm->allAuto = pm->battleAuto = false;  // the player takes over
    ASSERT_NE(game::PauseMenu::Instance(), nullptr);
    game::PauseMenu::Instance()->LeaveRun();
    ASSERT_TRUE(t.driver.Until([] { return game::LobbyManager::Instance() != nullptr; }, 10));
    t.Step(1);
    EXPECT_EQ(LiveUnitsOfKind(t.world, hero), 1) << game::NameOf(hero);
    EXPECT_EQ(Time::timeScale(), 1);
    ASSERT_EQ(game::PlayerManager::Instance(), pm);
    EXPECT_EQ(pm->Hero(), nullptr);
    EXPECT_FALSE(pm->allAuto || pm->battleAuto);
    platform::Files::SetPersistentDataPath(oldData);
    std::filesystem::remove_all(dir);
}

// Leaving while the rune choice is open closes it: the lobby shows no empty choice panel,
// and with the auto modes on nothing picks a leftover rune there 3 s later.
TEST(PauseMenuScene, LeavingARunDuringTheRuneChoiceClosesIt) {
    testing_support::TestWorld t(3);
    const std::filesystem::path dir = testing_support::UniqueTempDir("pause_leave_choice");
    const std::string oldData = platform::Files::PersistentDataPath();
    std::filesystem::remove_all(dir);
    platform::Files::SetPersistentDataPath(dir.string());
    platform::Assets::EnsureDefaultContent();
    t.world.LoadScene(0);
    auto modalShown = [] {
        game::UIManager* ui = game::UIManager::Instance();
        game::RuneModal* m = ui ? ui->runeModal.Get() : nullptr;
        return m && m->obj && m->obj->activeInHierarchy();
    };
    ASSERT_TRUE(t.driver.Until(modalShown, 120));  // the first fight's choice, full auto on
    game::PlayerManager* pm = game::PlayerManager::Instance();
    ASSERT_TRUE(pm && pm->battleAuto);
    game::PauseMenu::Instance()->LeaveRun();
    ASSERT_TRUE(t.driver.Until([] { return game::LobbyManager::Instance() != nullptr; }, 10));
    EXPECT_FALSE(modalShown());
    const size_t gotBefore =
        game::UIManager::Instance()->runeModal->runeInBattlePosManger->runeGotList.size();
    t.driver.RealSeconds(4);
    EXPECT_FALSE(modalShown());
    EXPECT_EQ(game::UIManager::Instance()->runeModal->runeInBattlePosManger->runeGotList.size(),
              gotBefore);
    platform::Files::SetPersistentDataPath(oldData);
    std::filesystem::remove_all(dir);
}
