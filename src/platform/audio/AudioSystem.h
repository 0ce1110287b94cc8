#pragma once
// Sound playback of one world. Sounds are timed here, not by the back end: a sound plays
// for its clip's length of unscaled game time (a paused game keeps sounding, as a device
// does), so headless runs and the window agree on what is playing at every frame.
//
// The listener is the main camera (Camera::main()); without one, every sound is heard at
// full volume and centred. 3D sounds fade as kRolloffDistance / distance beyond
// kRolloffDistance (the follow camera sits about that far from the hero, so sounds at the
// hero play at full volume) and pan by their side of the camera.
//
// Back end: each world starts with the process-wide default back end (the window installs
// the device one once), else a silent one of its own.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Vec3.h"

namespace platform {

class AudioClip;

class AudioSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Audio;
    static constexpr float kRolloffDistance = 25.0f;
    static constexpr float kMaxPan = 0.8f;

    explicit AudioSystem(World& world);

    /// Back end for worlds created from now on (nullptr: silent). Shared, so one device
    /// serves every world of the process.
    static void SetDefaultBackend(std::shared_ptr<AudioBackend> backend);
    static std::shared_ptr<AudioBackend> DefaultBackend();
    /// Replaces this world's back end (nullptr: a new silent one).
    void SetBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    /// Whether clip may start now: false when it already started in this frame (two hits
    /// of one swing are one sound, not a doubled, louder one). Records the start.
    bool TakeStart(const AudioClip& clip);

    /// Plays clip once at a world point (fully 3D). Null clip or volume <= 0: nothing; nor
    /// a clip that already started in this frame.
    void PlayClipAtPoint(const AudioClip* clip, Vec3 position, float volume = 1.0f);
    /// Starts music (replacing any); null stops it. volume 0..1.
    void PlayMusic(const AudioClip* clip, float volume = 1.0f, bool loop = true);
    void StopMusic();
    /// The music clip last started and not stopped (nullptr when none). A non-looping track
    /// counts as playing until its length has passed.
    const AudioClip* music() const;

    /// Volume and pan of a sound at position for the current listener. spatialBlend 0 is
    /// flat (gain 1, pan 0), 1 fully 3D; values in between mix the two.
    void Spatialise(Vec3 position, float spatialBlend, float& gain, float& pan) const;
    /// The clock sounds are timed on: unscaled seconds of the current world.
    static double Now();

    /// The player's levels (0..1, clamped), process-wide: effects scale every sound started
    /// from now on, music scales the track (the playing one at once).
    static void SetLevels(float music, float effects);
    static float musicLevel();
    static float effectsLevel();

private:
    static constexpr int kStartsPerFrame = 32;
    const AudioClip* startedClips_[kStartsPerFrame] = {};
    int startedCount_ = 0;
    long startedFrame_ = -1;
    std::shared_ptr<AudioBackend> backend_;
    const AudioClip* music_ = nullptr;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
    double musicEnd_ = 0;
};

}  // namespace platform
