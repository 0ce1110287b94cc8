#include "game/frame/AudioManager.h"

#include "game/frame/EFAudio.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/frame/Singleton.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace game {

RR_REGISTER_COMPONENT_NO_FIELDS(AudioManager);

namespace {
Singleton<AudioManager> gInstance;
}

AudioManager::~AudioManager() = default;

AudioManager* AudioManager::Instance() { return gInstance.Get(); }

void AudioManager::Init() { gInstance.Register(*this, SingletonRule::FirstStaysLaterIgnored); }

void AudioManager::PlayEFAudio(const platform::AudioClip* clip) {
    if (!clip) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->GameConf()) return;
    platform::GameObject* prefab = gm->GameConf()->sounds.EFAudio.Get();
    if (!prefab) return;
    platform::Node* node = PoolManager::Instance().GetObj(*prefab);
    // A template without an EFAudio component has nothing to send its node home, so the node goes
    // back here; otherwise every sound would keep one out of the pool.
    if (auto* player = node->gameObject().GetComponent<EFAudio>())
        player->Init(clip);
    else
        PoolManager::Instance().PushObj(node);
}

}  // namespace game
