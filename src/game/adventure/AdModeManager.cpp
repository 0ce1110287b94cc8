#include "game/adventure/AdModeManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace game {

RR_REGISTER_COMPONENT(AdModeManager);

namespace {
platform::Ref<AdModeManager> gInstance;
}

AdModeManager::~AdModeManager() = default;

AdModeManager* AdModeManager::Instance() { return gInstance.Get(); }

void AdModeManager::Start() {
    if (gInstance && gInstance.Get() != this) {
        platform::World::Current().Destroy(&gameObject());
        return;
    }
    gInstance = this;
    obj = &gameObject();
    obj->DontDestroyOnLoad();
}

void AdModeManager::SetQuestStatus(game::QuestStatus value) { questStatus = value; }

void AdModeManager::Next() { SetQuestStatus(game::QuestStatus::next); }

void AdModeManager::GameOver(bool isClear) {
    SetQuestStatus(isClear ? game::QuestStatus::clear : game::QuestStatus::over);
}

}  // namespace game
