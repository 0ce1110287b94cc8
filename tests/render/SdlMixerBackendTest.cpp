#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
