// The lobby's own music: it starts with the lobby at the level the music slider sets, the
// slider changes the playing track's level, and it ends when the run leaves the lobby.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/adventure/AdModeManager.h"
#include "game/frame/Settings.h"
#include "game/lobby/LobbyManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/Assets.h"
#include "platform/files/Files.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

TEST(LobbyMusic, PlaysItsOwnLoopAtTheSlidersLevelAndEndsWithTheLobby) {
    testing_support::TestWorld t;
    const std::filesystem::path dir = testing_support::UniqueTempDir("lobby_music");
    const std::string oldData = platform::Files::PersistentDataPath();
    platform::Files::SetPersistentDataPath(dir.string());
    auto silent = std::make_shared<platform::SilentAudioBackend>();
    platform::AudioSystem& audio = t.world.System<platform::AudioSystem>();
    audio.SetBackend(silent);
    game::Settings::Current() = game::GameSettings{};
    game::Settings::Apply(game::Settings::Current());
    platform::Assets::EnsureDefaultContent();
    t.world.LoadScene(0);
    t.Frames(2);

    ASSERT_NE(silent->music(), nullptr);
    EXPECT_EQ(silent->music()->name, "LobbyBGM");
    EXPECT_FLOAT_EQ(silent->musicVolume(),
                    game::LobbyManager::kMusicVolume * game::GameSettings{}.musicVolume);
    // The settings' music slider goes through Apply: the playing track follows, unrestarted.
    game::GameSettings s = game::Settings::Current();
    s.musicVolume = 0.25f;
    game::Settings::Apply(s);
    EXPECT_FLOAT_EQ(silent->musicVolume(), game::LobbyManager::kMusicVolume * 0.25f);
    EXPECT_EQ(silent->music()->name, "LobbyBGM");

    // Full auto walks into the portal: the lobby's piece does not follow into the run.
    ASSERT_TRUE(t.driver.Until([] { return game::AdModeManager::Instance() != nullptr; }, 60));
    t.Frames(2);
    const platform::AudioClip* now = audio.music();
    EXPECT_TRUE(now == nullptr || now->name != "LobbyBGM");

    game::Settings::Apply(game::GameSettings{});
    platform::Files::SetPersistentDataPath(oldData);
    std::filesystem::remove_all(dir);
}
