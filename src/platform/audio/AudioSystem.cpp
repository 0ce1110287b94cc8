#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"

namespace platform {

namespace {
float gMusicLevel = 1.0f;
float gEffectsLevel = 1.0f;

std::shared_ptr<AudioBackend>& DefaultSlot() {
    static std::shared_ptr<AudioBackend> slot;
    return slot;
}
}  // namespace

AudioSystem::AudioSystem(World&) { SetBackend(DefaultSlot()); }

void AudioSystem::SetDefaultBackend(std::shared_ptr<AudioBackend> backend) {
    DefaultSlot() = std::move(backend);
}

std::shared_ptr<AudioBackend> AudioSystem::DefaultBackend() { return DefaultSlot(); }

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
    // Asked before the swap, so a track still running is started again from its beginning on the
    // new back end, while one that has run out is not. musicEnd_ keeps its old value.
    const AudioClip* playing = music();
    if (backend_ && playing) backend_->StopMusic();
    backend_ = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
    if (playing) backend_->PlayMusic(*playing, Clamp01(musicVolume_ * gMusicLevel), musicLoops_);
}

double AudioSystem::Now() { return Time::unscaledTime(); }

void AudioSystem::SetLevels(float music, float effects) {
    gMusicLevel = Clamp01(music);
    gEffectsLevel = Clamp01(effects);
    // The levels are stored by now, so they can be set before any world exists.
    if (!World::HasCurrent()) return;
    if (auto* sys = World::Current().FindSystem<AudioSystem>(); sys && sys->music())
        sys->backend_->SetMusicVolume(Clamp01(sys->musicVolume_ * gMusicLevel));
}

float AudioSystem::musicLevel() { return gMusicLevel; }
float AudioSystem::effectsLevel() { return gEffectsLevel; }

void AudioSystem::Spatialise(Vec3 position, float spatialBlend, float& gain, float& pan) const {
    gain = 1.0f;
    pan = 0.0f;
    float blend = Clamp01(spatialBlend);
    if (blend <= 0) return;
    Camera* listener = Camera::main();
    if (!listener) return;
    Vec3 rel = position - listener->transform().position();
    float d = rel.Magnitude();
    float g3 = d > kRolloffDistance ? kRolloffDistance / d : 1.0f;
    float p3 = d > kEpsilon
                   ? Clamp(Vec3::Dot(rel / d, listener->transform().right()), -1.0f, 1.0f) * kMaxPan
                   : 0.0f;
    // At 50 units g3 is 25 / 50 = 0.5, so a blend of 0.5 gives a gain of 0.75; a sound straight to
    // the right then pans 0.8 * 0.5 = 0.4.
    gain = 1.0f + (g3 - 1.0f) * blend;
    pan = p3 * blend;
}

bool AudioSystem::TakeStart(const AudioClip& clip) {
    const long frame = Time::frameCount();
    if (frame != startedFrame_) {
        startedFrame_ = frame;
        startedCount_ = 0;
    }
    for (int i = 0; i < startedCount_; ++i)
        if (startedClips_[i] == &clip) return false;
    if (startedCount_ < kStartsPerFrame) startedClips_[startedCount_++] = &clip;
    return true;
}

void AudioSystem::PlayClipAtPoint(const AudioClip* clip, Vec3 position, float volume) {
    if (!clip || volume <= 0 || !TakeStart(*clip)) return;
    float gain, pan;
    Spatialise(position, 1.0f, gain, pan);
    backend_->Play(*clip, Clamp01(volume * gain * gEffectsLevel), pan, false);
}

void AudioSystem::PlayMusic(const AudioClip* clip, float volume, bool loop) {
    if (!clip) {
        StopMusic();
        return;
    }
    music_ = clip;
    musicLoops_ = loop;
    musicVolume_ = Clamp01(volume);
    musicEnd_ = Now() + clip->length;
    backend_->PlayMusic(*clip, Clamp01(volume * gMusicLevel), loop);
}

void AudioSystem::StopMusic() {
    // Tests the stored pointer rather than music(), so a track whose time has passed is stopped on
    // the back end too.
    if (music_) backend_->StopMusic();
    music_ = nullptr;
}

const AudioClip* AudioSystem::music() const {
    if (!music_) return nullptr;
    return musicLoops_ || Now() < musicEnd_ ? music_ : nullptr;
}

}  // namespace platform
