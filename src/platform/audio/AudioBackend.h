#pragma once
// Where sounds go: the window's audio device or nowhere (headless). The audio system
// decides what plays and for how long; a back end only makes it audible. Back ends are
// used from the main thread only.
#include <cstdint>

namespace platform {

class AudioClip;

/// Names one playing voice of a back end; 0 names none. Ids are not reused within a
/// back end's lifetime (stopping an old id never stops a newer sound).
using VoiceId = uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Short name for logs ("silent", "sdl-mixer").
    virtual const char* name() const = 0;
    /// Seconds the back end plays the clip for, from the buffer it actually plays. Every
    /// back end plays the clip's samples at the clip's rate, so this equals clip.length.
    virtual float PlaybackLength(const AudioClip& clip) = 0;
    /// Starts the clip at volume (0..1) and pan (-1 left .. 1 right). Returns the voice,
    /// or 0 when every voice is busy (the sound is dropped, as devices do).
    virtual VoiceId Play(const AudioClip& clip, float volume, float pan, bool loop) = 0;
    /// Stops a voice; ids that already ended are ignored.
    virtual void Stop(VoiceId voice) = 0;
    /// One music track at a time: starting one replaces the previous.
    virtual void PlayMusic(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    /// Changes the playing track's volume (0..1) without restarting it.
    virtual void SetMusicVolume(float volume) = 0;
    /// Frees what the back end made for clips and can make again (the system is short of
    /// memory); what is playing keeps playing. The next play of a freed clip rebuilds it.
    virtual void ReleaseCaches() {}
};

}  // namespace platform
