/*
 * Plays one clip per trip out of the pool: Init starts the sound and a timer, and the timer's end
 * hands the node back.
 */
#include "game/frame/EFAudio.h"

#include "game/frame/PoolManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace game {

RR_REGISTER_COMPONENT_NO_FIELDS(EFAudio);

EFAudio::~EFAudio() = default;

void EFAudio::Awake() {
    audioSource = GetComponent<platform::AudioSource>();
    trs = &transform();
}

void EFAudio::Init(const platform::AudioClip* clip) {
    platform::AudioSource* source = audioSource.Get();
    if (!clip || !source) {
        DestroyByPool();
        return;
    }
    source->PlayOneShot(clip);
    Invoke("DestroyByPool", clip->length, &EFAudio::DestroyByPool);
}

// trs is null until Awake has run; the fallback to the own transform gives the pool the right node
// even then.
void EFAudio::DestroyByPool() { PoolManager::Instance().PushObj(trs ? trs : &transform()); }

}  // namespace game
