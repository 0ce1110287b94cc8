#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Time.h"
#include "platform/view/Camera.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

struct AudioFixture : ::testing::Test {
    testing_support::TestWorld tw;
    std::shared_ptr<SilentAudioBackend> silent = std::make_shared<SilentAudioBackend>();
    std::unique_ptr<AudioClip> half = AudioClip::FromRecipe(
        Json::parse(R"({"layers":[{"wave":"sine","duration":0.5}]})"), "audio/Half.json", "Half");
    std::unique_ptr<AudioClip> tenth = AudioClip::FromRecipe(
        Json::parse(R"({"layers":[{"wave":"sine","duration":0.1}]})"), "audio/Tenth.json", "Tenth");
    // Borrowed from the "speaker" object in tw.world; the fixture does not own it.
    AudioSource* source = nullptr;

    void SetUp() override {
        // The backend goes in before the source exists, so no play can miss the record.
        tw.world.System<AudioSystem>().SetBackend(silent);
        GameObject* o = tw.world.CreateObject("speaker");
        source = o->AddComponent<AudioSource>();
    }
};

}  // namespace

TEST_F(AudioFixture, OneShotPlaysForExactlyItsClipLength) {
    source->PlayOneShot(half.get(), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    // An ASSERT, because back() on an empty record would be undefined.
    ASSERT_EQ(silent->playCount(), 1u);
    EXPECT_EQ(silent->recent().back().clip, half.get());
    EXPECT_FLOAT_EQ(silent->recent().back().volume, 0.5f);
    double start = Time::unscaledTime();
    // The margin absorbs rounding in summed frame times: if the last frame lands at 0.4999999 s,
    // the loop ends there instead of expecting one more playing frame.
    while (Time::unscaledTime() - start < 0.5 - 1e-6) {
        EXPECT_TRUE(source->isPlaying()) << Time::unscaledTime() - start;
        tw.Frames(1);
    }
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, LaterOneShotsExtendPlayingAndPausedTimeStillRuns) {
    source->PlayOneShot(half.get());
    tw.Frames(12);  // 0.2 s
    source->PlayOneShot(half.get());
    Time::SetTimeScale(0);  // the rune choice pauses the game; sound keeps going
    // The first shot would end at 0.5 s and the second, begun at 0.2 s, at 0.7 s. This reaches
    // 0.65 s, where only the second still sounds; the next step reaches 0.75 s, past both.
    tw.driver.RealSeconds(0.45f);
    EXPECT_TRUE(source->isPlaying());
    tw.driver.RealSeconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
    Time::SetTimeScale(1);
}

TEST_F(AudioFixture, PlayLoopsUntilStoppedAndDisablingStops) {
    source->clip = tenth.get();
    source->loop = true;
    source->Play();
    EXPECT_TRUE(silent->recent().back().loop);
    // Twenty times the clip's length, so only looping can keep it playing.
    tw.driver.RealSeconds(2.0f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent->stopCount(), 1u);

    source->Play();
    source->PlayOneShot(half.get());
    // The looping play and the one-shot are separate voices, and disabling stops both: 1 earlier
    // stop + 2 = 3.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent->stopCount(), 3u);
}

TEST_F(AudioFixture, StoppingAFinishedSoundDoesNotReachTheBackend) {
    source->PlayOneShot(tenth.get());
    // The 0.1 s clip has run out by now, so Stop has no voice left to end.
    tw.driver.RealSeconds(0.2f);
    source->Stop();
    EXPECT_EQ(silent->stopCount(), 0u);
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenEnabledWithAClip) {
    GameObject* o = tw.world.CreateObject("auto");
    // Inactive first, so that the component is enabled only once its clip is set.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = half.get();
    EXPECT_EQ(silent->playCount(), 0u);
    o->SetActive(true);
    EXPECT_EQ(silent->playCount(), 1u);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioFixture, SoundsAtAPointFadeWithDistanceAndPanBySide) {
    GameObject* cam = tw.world.CreateObject("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto& sys = tw.world.System<AudioSystem>();

    sys.PlayClipAtPoint(half.get(), {0, 0, 10}, 0.8f);  // in front, within the rolloff
    EXPECT_FLOAT_EQ(silent->recent().back().volume, 0.8f);
    EXPECT_FLOAT_EQ(silent->recent().back().pan, 0.0f);

    tw.Frames(1);                                        // a clip starts once per frame
    sys.PlayClipAtPoint(half.get(), {100, 0, 0}, 1.0f);  // far to the right
    EXPECT_NEAR(silent->recent().back().volume, AudioSystem::kRolloffDistance / 100.0f, 1e-5f);
    EXPECT_NEAR(silent->recent().back().pan, AudioSystem::kMaxPan, 1e-5f);

    source->spatialBlend = 0;  // flat sources ignore where they are
    source->transform().SetPosition({-100, 0, 0});
    tw.Frames(1);
    source->PlayOneShot(half.get());
    EXPECT_FLOAT_EQ(silent->recent().back().volume, 1.0f);
    EXPECT_FLOAT_EQ(silent->recent().back().pan, 0.0f);
    source->spatialBlend = 1;
    tw.Frames(1);
    source->PlayOneShot(half.get());
    EXPECT_NEAR(silent->recent().back().pan, -AudioSystem::kMaxPan, 1e-5f);

    sys.PlayClipAtPoint(nullptr, {}, 1);
    sys.PlayClipAtPoint(half.get(), {}, 0);
    EXPECT_EQ(silent->playCount(), 4u);
}

TEST_F(AudioFixture, MusicReplacesAndEndsUnlessLooping) {
    auto& sys = tw.world.System<AudioSystem>();
    sys.PlayMusic(half.get(), 1.0f, false);
    EXPECT_EQ(silent->music(), half.get());
    EXPECT_EQ(sys.music(), half.get());
    // Past the 0.5 s clip, so the track that does not loop has ended by itself.
    tw.driver.RealSeconds(0.6f);
    EXPECT_EQ(sys.music(), nullptr);
    // Looping is the default: the 0.1 s clip is still the music after a second.
    sys.PlayMusic(tenth.get());
    tw.driver.RealSeconds(1.0f);
    EXPECT_EQ(sys.music(), tenth.get());
    sys.PlayMusic(nullptr);
    EXPECT_EQ(sys.music(), nullptr);
    EXPECT_EQ(silent->music(), nullptr);
}

TEST_F(AudioFixture, PlayerLevelsScaleEffectsAndThePlayingMusic) {
    auto& sys = tw.world.System<AudioSystem>();
    sys.PlayMusic(half.get(), 0.8f, true);
    AudioSystem::SetLevels(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(silent->musicVolume(), 0.4f);  // the playing track, without a restart
    EXPECT_EQ(silent->music(), half.get());
    source->PlayOneShot(tenth.get(), 0.8f);
    EXPECT_FLOAT_EQ(silent->recent().back().volume, 0.2f);
    tw.Frames(1);
    sys.PlayClipAtPoint(tenth.get(), {0, 0, 0}, 1.0f);
    EXPECT_FLOAT_EQ(silent->recent().back().volume, 0.25f);
    AudioSystem::SetLevels(2, -1);  // clamped
    EXPECT_FLOAT_EQ(AudioSystem::musicLevel(), 1);
    EXPECT_FLOAT_EQ(AudioSystem::effectsLevel(), 0);
    AudioSystem::SetLevels(1, 1);
}

// Two hits of one swing in one frame are one sound, not a doubled louder one; the next frame
// may play it again, and another clip in the same frame is not held back.
TEST_F(AudioFixture, AClipStartsAtMostOncePerFrame) {
    AudioSystem& audio = tw.world.System<AudioSystem>();
    audio.PlayClipAtPoint(tenth.get(), {0, 0, 0});
    audio.PlayClipAtPoint(tenth.get(), {1, 0, 0});
    source->PlayOneShot(tenth.get(), 1);
    EXPECT_EQ(silent->playCount(), 1u);
    source->PlayOneShot(half.get(), 1);
    EXPECT_EQ(silent->playCount(), 2u);
    tw.Frames(1);
    audio.PlayClipAtPoint(tenth.get(), {0, 0, 0});
    EXPECT_EQ(silent->playCount(), 3u);
}
