#pragma once
// The progression manager of an adventure run (scene 1): the run status and its end.
// Registers itself on its first frame (a later duplicate destroys its own object), survives
// scene loads and is destroyed by the lobby. While none exists (the lobby, unit tests),
// units skip every progression step.
//
// This is the part of the manager the unit core relies on: the status, Next and GameOver.
// The room counters, the transitions' effects on rooms, waves, camera and runes and the hero
// check are built with the adventure scene.
#include "game/frame/GameEnums.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace game {

class AdModeManager : public platform::Component {
public:
    ~AdModeManager() override;

    /// The registered manager; nullptr when none is alive.
    static AdModeManager* Instance();

    platform::GameObject* obj = nullptr;
    game::QuestStatus questStatus = game::QuestStatus::battle;

    /// The run status (property QuestStatus).
    game::QuestStatus QuestStatus() const { return questStatus; }
    /// Stores the new status (the transition's effects come with the adventure scene).
    void SetQuestStatus(game::QuestStatus value);

    /// The room is cleared: status next.
    void Next();
    /// The run ends: status clear when isClear, over otherwise.
    void GameOver(bool isClear);

    void Start() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("questStatus", &AdModeManager::questStatus);
    }
};

}  // namespace game
