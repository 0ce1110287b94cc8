// A phone's app life, through SDL's event queue: the events are pushed as the system would
// send them, the window's event pump hands them on, and the lobby's pause screen answers.
// Leaving the screen pauses the game and writes what the settings screen changed; coming
// back resumes nothing; low memory and the system ending the app write it too, and ending
// the app closes the window. A listener standing in for a run's replay recorder hears each
// event once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/frame/Settings.h"
#include "game/ui/PauseMenu.h"
#include "platform/content/Assets.h"
#include "platform/content/Json.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/files/Files.h"
#include "render/RunWindow.h"
#include "render/Window.h"
#include "render/support/WindowTest.h"
#include "support/TestWorld.h"

using platform::AppEvent;
using platform::Application;

namespace {

class AppLifecycleTest : public testing_support::WindowTest {
protected:
    AppLifecycleTest() : WindowTest("app_lifecycle") {}
    void SetUp() override {
        WindowTest::SetUp();
        if (!opened()) return;
        listener_ = Application::AddLifecycleListener([this](AppEvent e) { heard_.push_back(e); });
    }
    void TearDown() override {
        if (opened()) {
            Application::RemoveLifecycleListener(listener_);
            Application::NotifyLifecycle(AppEvent::foreground);
            Application::SetFocused(true);
            game::Settings::Current() = game::GameSettings{};
            game::Settings::Apply(game::Settings::Current());
        }
        WindowTest::TearDown();
    }

    static void Push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Frames as the window loop runs them: the event pump, then the world's step.
    bool Frames(render::Window& window, testing_support::TestWorld& t, int n) {
        for (int i = 0; i < n; ++i) {
            if (!window.PumpEvents(t.world)) return false;
            t.Frames(1);
        }
        return true;
    }
    platform::Json SavedSettings() const {
        std::string text;
        if (!platform::Files::ReadAllText((dataDir() / "settings.json").string(), text)) return {};
        return platform::Json::parse(text);
    }

    int listener_ = 0;
    std::vector<AppEvent> heard_;
};

}  // namespace

TEST_F(AppLifecycleTest, LeavingTheScreenPausesAndSavesAndNothingResumesByItself) {
    testing_support::TestWorld t;
    t.world.LoadScene(0);
    t.Step(1);
    render::WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.vsync = false;
    o.audio = false;
    render::Window window;
    std::string error;
    ASSERT_TRUE(window.Open(o, error)) << error;
    ASSERT_TRUE(Frames(window, t, 5));
    game::PauseMenu* menu = game::PauseMenu::Instance();
    ASSERT_NE(menu, nullptr);
    // A busy X server may tell the new window it lost the focus in its first frames, which
    // pauses the game as it should: the checks start from a running game.
    if (menu->paused()) menu->Resume();
    ASSERT_TRUE(Frames(window, t, 1));
    heard_.clear();  // whatever the window manager said about the focus on opening
    ASSERT_FALSE(menu->paused());

    // The phone's home key: two background events, heard once; the game stands still.
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    // A loaded X server can hold the queue back a few frames: pump until the events arrive.
    for (int i = 0; i < 60 && heard_.empty(); ++i) ASSERT_TRUE(Frames(window, t, 1));
    EXPECT_TRUE(menu->paused());
    EXPECT_EQ(heard_, (std::vector<AppEvent>{AppEvent::background}));
    const double stopped = platform::Time::time();
    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    ASSERT_TRUE(Frames(window, t, 120));
    EXPECT_TRUE(menu->paused()) << "the game resumed by itself";
    EXPECT_EQ(platform::Time::time(), stopped);
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_EQ(heard_, (std::vector<AppEvent>{AppEvent::background, AppEvent::foreground}));

    // A change on the settings screen is written when the window is minimised.
    menu->OnSettings();
    menu->OnFrameCap();  // 60 -> 30
    EXPECT_TRUE(SavedSettings().is_null()) << "written before it was asked for";
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(Frames(window, t, 1));
    EXPECT_EQ(SavedSettings().value("frameCap", 0), 30);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(Frames(window, t, 30));
    EXPECT_TRUE(menu->paused());

    // Short of memory: saved again, and the game draws on.
    menu->OnFrameCap();  // back to 60
    Push(SDL_APP_LOWMEMORY);
    ASSERT_TRUE(Frames(window, t, 1));
    EXPECT_EQ(SavedSettings().value("frameCap", 0), 60);
    render::FrameStats stats;
    window.Draw(t.world, stats);

    // The system ends the app: the last change is saved and the window loop stops.
    menu->OnUiScaleUp();
    Push(SDL_APP_TERMINATING);
    EXPECT_FALSE(Frames(window, t, 1));
    EXPECT_FLOAT_EQ(SavedSettings().value("uiScale", 0.0f), 1.25f);
    EXPECT_EQ(heard_, (std::vector<AppEvent>{AppEvent::background, AppEvent::foreground,
                                             AppEvent::background, AppEvent::foreground,
                                             AppEvent::lowMemory, AppEvent::terminating}));
}

// Listeners run in the order they were added, and one may remove itself or a later one
// while they run without the removed one being called.
TEST(AppLifecycleListeners, RunInOrderAndMayRemoveThemselvesOrOthers) {
    std::vector<std::string> calls;
    int second = 0;
    int first = Application::AddLifecycleListener([&](AppEvent) {
        calls.push_back("first");
        Application::RemoveLifecycleListener(first);
        Application::RemoveLifecycleListener(second);
    });
    second = Application::AddLifecycleListener([&](AppEvent) { calls.push_back("second"); });
    const int third =
        Application::AddLifecycleListener([&](AppEvent) { calls.push_back("third"); });
    Application::NotifyLifecycle(AppEvent::lowMemory);
    Application::NotifyLifecycle(AppEvent::lowMemory);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
    Application::RemoveLifecycleListener(third);
    Application::RemoveLifecycleListener(12345);  // unknown: ignored
}
