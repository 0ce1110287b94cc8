#pragma once
// A sound emitter on a scene object. Play() plays `clip` (looping when `loop`), PlayOneShot
// layers any clip over whatever already plays. isPlaying() is true until the last sound
// started here has run for its clip's length of unscaled time (forever for a looping
// Play), whichever back end is installed. Disabling or destroying the source stops its
// sounds. Volume and position are taken when a sound starts.
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace platform {

class AudioClip;

class AudioSource : public Component {
public:
    using Component::Start;  // the lifecycle hook stays beside the private Start of a voice
    const AudioClip* clip = nullptr;
    float volume = 1.0f;        // 0..1
    float spatialBlend = 0.0f;  // 0 flat .. 1 fully 3D at this node's position
    bool loop = false;
    bool playOnAwake = true;  // Play() whenever the source becomes enabled, if it has a clip

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("spatialBlend", &AudioSource::spatialBlend)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake);
    }

    /// Plays c once at volume * volumeScale; null clip does nothing.
    void PlayOneShot(const AudioClip* c, float volumeScale = 1.0f);
    /// (Re)starts `clip`; without a clip it only stops the previous Play.
    void Play();
    /// Stops everything this source plays, one-shots included.
    void Stop();
    bool isPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr size_t kOneShotsAhead = 8;  // overlapping one-shots before the list grows

    struct Voice {
        bool active = false;
        VoiceId id = 0;  // 0 when the back end dropped it; it still counts as playing
        double end = 0;  // unscaled seconds; < 0 loops until stopped
        bool Playing(double now) const { return active && (end < 0 || now < end); }
    };
    VoiceId Start(const AudioClip& c, float vol, bool looping);
    void StopVoice(Voice& v);

    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace platform
