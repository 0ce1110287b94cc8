#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioBackend.h"
#include "render/SdlMixerBackend.h"

// The device back end must give every shipped clip exactly the length the silent back end
// reports, so headless runs and the window keep the same timing; without a usable device
// it must fall back to silence instead of failing.
TEST(SdlMixerBackend, PlaysEveryShippedClipForTheSilentBackendsLength) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto dev = render::SdlMixerBackend::Create();
    ASSERT_STREQ(dev->name(), "sdl-mixer");
    platform::SilentAudioBackend silent;
    int clips = 0;
    for (auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(RIFTROOMS_CONTENT_DIR) / "audio")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        auto clip = platform::AudioClip::FromRecipe(platform::Json::parse(in), e.path().string(),
                                                    e.path().stem().string());
        EXPECT_EQ(dev->PlaybackLength(*clip), silent.PlaybackLength(*clip)) << clip->name;
        EXPECT_EQ(dev->PlaybackLength(*clip), clip->length) << clip->name;
        EXPECT_NE(dev->Play(*clip, 1, 0, false), 0u) << clip->name;
        ++clips;
    }
    EXPECT_GE(clips, 12);
    dev.reset();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_STREQ(render::SdlMixerBackend::Create()->name(), "silent");
    unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();
}

// Short of memory, the device's copies of the clips are freed but for the one playing; a
// freed clip is made again when it is next played.
TEST(SdlMixerBackend, ReleasingCachesKeepsWhatPlaysAndRebuildsTheRestOnDemand) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = render::SdlMixerBackend::Create();
    auto* dev = dynamic_cast<render::SdlMixerBackend*>(backend.get());
    ASSERT_NE(dev, nullptr);
    std::vector<std::unique_ptr<platform::AudioClip>> clips;
    for (auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(RIFTROOMS_CONTENT_DIR) / "audio")) {
        if (e.path().extension() != ".json" || clips.size() == 3) continue;
        std::ifstream in(e.path());
        clips.push_back(platform::AudioClip::FromRecipe(
            platform::Json::parse(in), e.path().string(), e.path().stem().string()));
        dev->PlaybackLength(*clips.back());
    }
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(dev->convertedCount(), 3u);
    const platform::VoiceId looping = dev->Play(*clips[0], 1, 0, true);
    ASSERT_NE(looping, 0u);
    dev->ReleaseCaches();
    EXPECT_EQ(dev->convertedCount(), 1u);
    EXPECT_NE(dev->Play(*clips[1], 1, 0, false), 0u);
    EXPECT_EQ(dev->convertedCount(), 2u);
    EXPECT_EQ(dev->PlaybackLength(*clips[2]), clips[2]->length);
    dev->Stop(looping);
    backend.reset();
    unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();
}
