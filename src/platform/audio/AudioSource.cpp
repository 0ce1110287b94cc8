#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

RR_REGISTER_COMPONENT(AudioSource);

VoiceId AudioSource::Start(const AudioClip& c, float vol, bool looping) {
    AudioSystem& sys = World::Current().System<AudioSystem>();
    if (!looping && !sys.TakeStart(c)) return 0;
    float gain, pan;
    sys.Spatialise(transform().position(), spatialBlend, gain, pan);
    return sys.backend().Play(c, Clamp01(vol * gain * AudioSystem::effectsLevel()), pan, looping);
}

void AudioSource::StopVoice(Voice& v) {
    // A voice past its end time is not sent to the back end, and id 0 gives it nothing to stop;
    // the slot is cleared either way.
    if (v.id != 0 && v.Playing(AudioSystem::Now()))
        World::Current().System<AudioSystem>().backend().Stop(v.id);
    v = {};
}

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    if (!c) return;
    double now = AudioSystem::Now();
    // Forget finished one-shots here rather than every frame: sources stay passive.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [now](const Voice& v) { return !v.Playing(now); }),
                    oneShots_.end());
    VoiceId id = Start(*c, volume * volumeScale, false);
    oneShots_.push_back({true, id, now + c->length});
}

void AudioSource::Play() {
    StopVoice(main_);
    if (!clip) return;
    VoiceId id = Start(*clip, volume, loop);
    // A 2 s clip started at time 10 ends at 12; -1 marks a loop, which Playing never times out.
    main_ = {true, id, loop ? -1.0 : AudioSystem::Now() + clip->length};
}

void AudioSource::Stop() {
    StopVoice(main_);
    for (Voice& v : oneShots_) StopVoice(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    double now = AudioSystem::Now();
    if (main_.Playing(now)) return true;
    for (const Voice& v : oneShots_)
        if (v.Playing(now)) return true;
    return false;
}

// A pooled source wakes when its pool makes it; its first one-shot is played in a fight.
void AudioSource::Awake() { oneShots_.reserve(kOneShotsAhead); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
