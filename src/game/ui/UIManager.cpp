#include "game/ui/UIManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

RR_REGISTER_COMPONENT(UIManager);

namespace {
UIManager* gInstance = nullptr;
platform::Handle gInstanceHandle;
}  // namespace

UIManager::~UIManager() {
    if (gInstance == this) gInstance = nullptr;
}

UIManager* UIManager::Instance() {
    return gInstance && platform::HandleSlots::Alive(gInstanceHandle) ? gInstance : nullptr;
}

void UIManager::Awake() {
    if (Instance()) {
        // Off at once, so the duplicate's screens never reach the draw before the deferred
        // destruction takes them away.
        gameObject().SetActive(false);
        platform::World::Current().Destroy(&gameObject());
        return;
    }
    gInstance = this;
    gInstanceHandle = handle();
    gameObject().DontDestroyOnLoad();
}

void UIManager::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void UIManager::GameOver(bool isClear) {
    if (UIGameOver* g = gameOverModal.Get()) g->Init(isClear);
}

}  // namespace game
