#pragma once
// The audio device back end: SDL2_mixer playing the clips' own synthesised samples.
//
// The mixer is opened at 22050 Hz, 16-bit, stereo with no format changes allowed, so SDL
// converts to the hardware format behind the mixer and a 22050 Hz clip plays for exactly
// its sample count over its rate (the same length the silent back end reports). Clips at
// other rates are resampled once when first played; their length may then differ from
// clip.length by under one sample.
//
// Channel 0 is reserved for music; 31 channels play sounds, a sound finding none free is
// dropped. Main thread only. Destroy the back end (drop every reference, including the
// audio system's default) before SDL_Quit.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace render {

class SdlMixerBackend : public platform::AudioBackend {
public:
    static constexpr int kRate = 22050;
    static constexpr int kChannels = 32;

    /// Opens the audio device. When SDL has no audio device (CI, a window server without
    /// sound, SDL_AUDIODRIVER unusable) it prints one line saying so and returns a silent
    /// back end instead, so the game runs on.
    static std::shared_ptr<platform::AudioBackend> Create();
    /// Stops the sound library's own error printing (called before SDL's audio starts).
    static void SilenceDeviceErrors();
    ~SdlMixerBackend() override;

    const char* name() const override { return "sdl-mixer"; }
    float PlaybackLength(const platform::AudioClip& clip) override;
    platform::VoiceId Play(const platform::AudioClip& clip, float volume, float pan,
                           bool loop) override;
    void Stop(platform::VoiceId voice) override;
    void PlayMusic(const platform::AudioClip& clip, float volume, bool loop) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    /// Frees the converted buffers of every clip no channel or the music is playing.
    void ReleaseCaches() override;
    /// How many clips have a converted buffer.
    size_t convertedCount() const { return chunks_.size(); }

private:
    SdlMixerBackend(int freq, unsigned short format, int channels);
    struct Converted {
        std::vector<unsigned char> bytes;  // device format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const platform::AudioClip& clip);

    int freq_;
    unsigned short format_;
    int channels_;
    std::map<uint64_t, Converted> chunks_;         // by clip serial
    std::vector<platform::VoiceId> channelVoice_;  // voice last started on each channel
    platform::VoiceId nextVoice_ = 1;
};

}  // namespace render
