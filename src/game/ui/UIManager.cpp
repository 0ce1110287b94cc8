#include "game/ui/UIManager.h"

#include "game/frame/Singleton.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

RR_REGISTER_COMPONENT(UIManager);

namespace {
Singleton<UIManager> gInstance;
}  // namespace

UIManager::~UIManager() = default;

UIManager* UIManager::Instance() { return gInstance.Get(); }

void UIManager::Awake() {
    if (!gInstance.Register(*this, SingletonRule::FirstStaysLaterDestroysItself)) {
        // Off at once, so the duplicate's screens never reach the draw before the deferred
        // destruction takes them away.
        gameObject().SetActive(false);
        return;
    }
    gameObject().DontDestroyOnLoad();
}

void UIManager::OnDestroy() { gInstance.Unregister(*this); }

void UIManager::GameOver(bool isClear) {
    if (UIGameOver* g = gameOverModal.Get()) g->Init(isClear);
}

}  // namespace game
