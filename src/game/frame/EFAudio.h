#pragma once
// A pooled one-shot sound player: the catalog template sounds.EFAudio carries an audio
// source and this component. Init plays a clip and returns the player to the pool after
// exactly the clip's length (scaled time).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class Node;
}  // namespace platform

namespace game {

class EFAudio : public platform::Component {
public:
    ~EFAudio() override;

    platform::Ref<platform::AudioSource> audioSource;  // taken when created
    platform::Node* trs = nullptr;                     // own node, taken when created

    void Awake() override;
    /// Plays clip once and schedules DestroyByPool after clip->length seconds. A missing
    /// clip or audio source plays nothing and returns the player at once.
    void Init(const platform::AudioClip* clip);
    void DestroyByPool();
};

}  // namespace game
