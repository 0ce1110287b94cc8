#include "platform/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"

using namespace platform;

// The record of recent plays is a ring: past its limit the oldest plays drop off in order,
// while the play count keeps every one.
TEST(SilentAudioBackend, RecentPlaysKeepTheLastOnesOldestFirst) {
    SilentAudioBackend silent;
    AudioClip clip;
    EXPECT_TRUE(silent.recent().empty());
    const size_t limit = SilentAudioBackend::kRecentLimit;
    for (size_t n : {size_t{1}, limit - 1, limit, limit + 1, 3 * limit + 5}) {
        SilentAudioBackend s;
        for (size_t i = 0; i < n; ++i) s.Play(clip, static_cast<float>(i), 0, false);
        SCOPED_TRACE(n);
        EXPECT_EQ(s.playCount(), n);
        const size_t kept = std::min(n, limit);
        ASSERT_EQ(s.recent().size(), kept);
        for (size_t i = 0; i < kept; ++i)
            EXPECT_EQ(s.recent()[i].volume, static_cast<float>(n - kept + i)) << i;
        EXPECT_EQ(s.recent().front().volume, static_cast<float>(n - kept));
        EXPECT_EQ(s.recent().back().volume, static_cast<float>(n - 1));
        EXPECT_EQ(s.recent().back().voice, static_cast<VoiceId>(n));
    }
}
