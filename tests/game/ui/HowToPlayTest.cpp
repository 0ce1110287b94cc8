// The first start's how-to screen over the lobby: it holds everything still until a tap,
// records the dismissal, and a later start goes straight to the lobby with the auto modes
// as the settings say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/control/PlayerManager.h"
#include "game/frame/Settings.h"
#include "game/lobby/LobbyManager.h"
#include "game/ui/HowToPlay.h"
#include "platform/content/Assets.h"
#include "platform/core/Time.h"
#include "platform/files/Files.h"
#include "platform/input/InputSystem.h"
#include "platform/view/Screen.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using platform::Time;

namespace {

// A world, a data folder of the test's own, and the process-wide settings put back
// afterwards.
struct FreshStart {
    testing_support::TestWorld t;
    explicit FreshStart(const char* name) : dir(testing_support::UniqueTempDir(name)) {
        std::filesystem::remove_all(dir);
        oldData = platform::Files::PersistentDataPath();
        platform::Files::SetPersistentDataPath(dir.string());
        platform::Assets::EnsureDefaultContent();
        game::Settings::Current() = game::GameSettings{};
        game::Settings::SetHowToWanted(true);
    }
    ~FreshStart() {
        game::Settings::SetHowToWanted(false);
        game::Settings::Current() = game::GameSettings{};
        Time::SetTimeScale(1);
        platform::Files::SetPersistentDataPath(oldData);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string oldData;
};

void Tap(testing_support::TestWorld& t, platform::Vec2 at) {
    auto& in = t.world.System<platform::InputSystem>();
    in.InjectPointerDown(at);
    t.Frames(1);
    in.InjectPointerUp(at);
    t.Frames(2);
}

}  // namespace

TEST(HowToPlay, AFirstStartWaitsForATapBeforeAnythingPlaysAndRemembersIt) {
    FreshStart fresh("howto_first");
    testing_support::TestWorld& t = fresh.t;
    t.world.LoadScene(0);
    t.driver.RealSeconds(8);  // past the 3.5 s full auto needs to reach the portal
    game::PlayerManager* pm = game::PlayerManager::Instance();
    ASSERT_NE(pm, nullptr);
    ASSERT_NE(game::HowToPlay::Showing(), nullptr);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(pm->Hero(), nullptr);  // full auto has not picked anyone
    EXPECT_EQ(Time::time(), 0);
    EXPECT_FALSE(platform::Files::FileExists(game::Settings::DefaultPath()));

    Tap(t, {platform::Screen::width() / 2.0f, platform::Screen::height() / 2.0f});
    EXPECT_EQ(game::HowToPlay::Showing(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
    game::GameSettings saved;
    ASSERT_EQ(game::Settings::Load(game::Settings::DefaultPath(), saved),
              game::Settings::LoadResult::loaded);
    EXPECT_TRUE(saved.howToSeen);
    // Now the lobby starts as it always does: full auto picks a hero by itself.
    EXPECT_TRUE(t.driver.Until([&] { return pm->Hero() != nullptr; }, 5));
}

TEST(HowToPlay, ALaterStartGoesStraightToTheLobbyWithTheAutoModesAsSet) {
    for (const bool autoOn : {true, false}) {
        SCOPED_TRACE(autoOn ? "auto modes on" : "auto modes off");
        FreshStart fresh("howto_later");
        game::GameSettings s;
        s.howToSeen = true;
        s.autoModesAtStart = autoOn;
        ASSERT_TRUE(game::Settings::Save(game::Settings::DefaultPath(), s));
        game::Settings::LoadCurrent();
        testing_support::TestWorld& t = fresh.t;
        t.world.LoadScene(0);
        t.Step(2);
        EXPECT_EQ(game::HowToPlay::Showing(), nullptr);
        EXPECT_EQ(Time::timeScale(), 1);
        game::PlayerManager* pm = game::PlayerManager::Instance();
        ASSERT_NE(pm, nullptr);
        EXPECT_EQ(pm->allAuto, autoOn);
        EXPECT_EQ(pm->battleAuto, autoOn);
        EXPECT_EQ(pm->Hero() != nullptr, autoOn);  // only full auto picks by itself
    }
}

TEST(HowToPlay, HeadlessRunsAndToolsNeverShowIt) {
    FreshStart fresh("howto_tools");
    game::Settings::SetHowToWanted(false);
    testing_support::TestWorld& t = fresh.t;
    t.world.LoadScene(0);
    t.Step(1);
    EXPECT_EQ(game::HowToPlay::Showing(), nullptr);
    EXPECT_GT(Time::time(), 0.9);
}
