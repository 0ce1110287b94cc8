#include "game/adventure/LoadNextScene.h"

#include "game/adventure/AdSceneManager.h"
#include "game/control/PlayerManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/RunSeed.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

namespace game {

RR_REGISTER_COMPONENT(LoadNextScene);

namespace {
constexpr int kAdventureScene = 1;
}

LoadNextScene::~LoadNextScene() = default;

void LoadNextScene::OnEnable() { Invoke("On", kArmDelay, &LoadNextScene::On); }

void LoadNextScene::On() {
    if (platform::BoxCollider* b = boxCollider.Get()) b->SetEnabled(true);
}

void LoadNextScene::OnTriggerStay(platform::Collider& other) {
    PlayerManager* pm = PlayerManager::Instance();
    UnitBace* hero = pm ? pm->Hero() : nullptr;
    if (!hero || hero->col != &other) return;
    if (LobbyManager::Instance()) {
        RunSeed::EnterPortal();
        platform::World::Current().LoadSceneAsync(kAdventureScene);
    } else if (AdSceneManager* sm = AdSceneManager::Instance()) {
        sm->ResetRoom();
    } else {
        return;
    }
    if (platform::BoxCollider* b = boxCollider.Get()) b->SetEnabled(false);
    if (platform::GameObject* o = obj.Get()) o->SetActive(false);
}

}  // namespace game
