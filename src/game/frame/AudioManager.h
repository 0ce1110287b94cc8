#pragma once
// The one-shot sound player: takes a sound player (EFAudio) from the pool for every clip;
// each player returns itself to the pool when its clip has played.
#include "platform/core/Component.h"

namespace platform {
class AudioClip;
}

namespace game {

class AudioManager : public platform::Component {
public:
    ~AudioManager() override;
    /// The registered player; nullptr before Init and after its object is destroyed.
    static AudioManager* Instance();
    /// Registers this component unless an instance is already set (the game manager calls it).
    void Init();
    /// Plays the clip once through a pooled player of the catalog's sounds.EFAudio template.
    /// Does nothing without a clip, a game manager or that template.
    void PlayEFAudio(const platform::AudioClip* clip);
};

}  // namespace game
