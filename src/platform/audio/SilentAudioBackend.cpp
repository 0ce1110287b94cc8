/*
 * Answers each call by updating counters, a ring of recent plays and the current music, producing
 * no sound, while ids count up from 1 so that 0 stays free to mean no voice.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace platform {

float SilentAudioBackend::PlaybackLength(const AudioClip& clip) {
    return AudioClip::LengthOf(clip.samples.size(), clip.sampleRate);
}

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float volume, float pan, bool loop) {
    VoiceId id = nextVoice_++;
    ++playCount_;
    recent_.Push({&clip, volume, pan, loop, id});
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    // Counts requests, whether or not the id was ever handed out.
    if (voice != 0) ++stopCount_;
}

void SilentAudioBackend::PlayMusic(const AudioClip& clip, float volume, bool) {
    music_ = &clip;
    musicVolume_ = volume;
}

void SilentAudioBackend::StopMusic() { music_ = nullptr; }

void SilentAudioBackend::SetMusicVolume(float volume) { musicVolume_ = volume; }

}  // namespace platform
