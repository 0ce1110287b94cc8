// The adventure's music: scene 1 plays it on the music track from its start, looping, under
// the player's Music level, and the track stops when the lobby is loaded.
#include <gtest/gtest.h>

#include "game/adventure/AdventureFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/Assets.h"

TEST(SceneMusic, TheAdventurePlaysItsMusicLoopingUnderTheMusicLevel) {
    game_test::AdventureFixture a;
    platform::AudioSystem& audio = a.world().System<platform::AudioSystem>();
    const platform::AudioClip* bgm =
        platform::Assets::Get().Find<platform::AudioClip>("AdventureBGM");
    ASSERT_NE(bgm, nullptr);
    auto* silent = dynamic_cast<platform::SilentAudioBackend*>(&audio.backend());
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(audio.music(), bgm);
    EXPECT_EQ(silent->music(), bgm);

    platform::AudioSystem::SetLevels(0.25f, 1);  // the Music slider at a quarter
    EXPECT_FLOAT_EQ(silent->musicVolume(), 0.25f);
    platform::AudioSystem::SetLevels(1, 1);
    EXPECT_FLOAT_EQ(silent->musicVolume(), 1);

    a.Step(bgm->length + 1);
    EXPECT_EQ(audio.music(), bgm);  // it loops

    a.world().LoadScene(0);
    a.Frames(2);
    EXPECT_NE(audio.music(), bgm);
}
