#pragma once
// The headless back end: plays nothing, keeps a short record of what it was asked to play
// (for tests and the scenario runner) and reports the same playback lengths as the real
// device back end, because both play the clip's own samples at the clip's rate.
#include <array>
#include <cstddef>

#include "platform/audio/AudioBackend.h"

namespace platform {

class SilentAudioBackend : public AudioBackend {
public:
    struct Played {
        const AudioClip* clip = nullptr;
        float volume = 0, pan = 0;
        bool loop = false;
        VoiceId voice = 0;
    };
    static constexpr size_t kRecentLimit = 64;
    /// The last kRecentLimit plays in a fixed ring, oldest first: a deque would take a
    /// new block from the heap every few plays all through a fight.
    class Recent {
    public:
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        const Played& operator[](size_t i) const { return ring_[(first_ + i) % kRecentLimit]; }
        const Played& front() const { return (*this)[0]; }
        const Played& back() const { return (*this)[count_ - 1]; }
        void Push(const Played& p) {
            if (count_ < kRecentLimit) {
                ring_[(first_ + count_++) % kRecentLimit] = p;
            } else {
                ring_[first_] = p;
                first_ = (first_ + 1) % kRecentLimit;
            }
        }

    private:
        std::array<Played, kRecentLimit> ring_{};
        size_t first_ = 0, count_ = 0;
    };

    const char* name() const override { return "silent"; }
    float PlaybackLength(const AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, float volume, float pan, bool loop) override;
    void Stop(VoiceId voice) override;
    void PlayMusic(const AudioClip& clip, float volume, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;

    /// Every Play call ever made (music not included).
    uint64_t playCount() const { return playCount_; }
    uint64_t stopCount() const { return stopCount_; }
    /// The last kRecentLimit plays, oldest first (bounded so soak runs do not grow).
    const Recent& recent() const { return recent_; }
    const AudioClip* music() const { return music_; }
    /// Volume of the music track as last started or changed.
    float musicVolume() const { return musicVolume_; }

private:
    uint64_t playCount_ = 0, stopCount_ = 0;
    VoiceId nextVoice_ = 1;
    Recent recent_;
    const AudioClip* music_ = nullptr;
    float musicVolume_ = 0;
};

}  // namespace platform
