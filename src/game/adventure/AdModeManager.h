#pragma once
// The progression manager of an adventure run (scene 1): the run status, the current and
// the last cleared room and the two room counters. Setting the status is where a run's
// steps take effect:
//
//   battle  a fight starts in nowRoom: roomLv and roomLvTotal count it, the camera keeps
//           to the room, the rune choice opens (it pauses the game), the room left
//           behind (clearRoom) shuts its doors, nowRoom's field items start, the
//           companions follow the hero and the scene manager releases the previewed wave.
//   next    nowRoom is cleared: its items stop; the eighth fight of the run ends it
//           (clear); otherwise the next wave is drawn and previewed and, after every
//           fourth fight (roomLv back to 0), the portal is shown in the room, else the
//           camera may roam the map and the room's doors open.
//   clear / over  the run has ended: the end screen shows (GameOver).
//
// The setter stores the new value first, then acts on it, so everything it calls sees the
// new status. Registers itself on its first frame (a later duplicate destroys its own
// object and the first carries on), survives scene loads and is destroyed by the lobby.
// While none exists (the lobby, unit tests) units skip every progression step.
#include <vector>

#include "game/adventure/RunRecord.h"
#include "game/frame/GameEnums.h"
#include "game/frame/RunHistory.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Node;
}  // namespace platform

namespace game {

class RoomBace;

class AdModeManager : public platform::Component {
public:
    ~AdModeManager() override;

    /// The registered manager; nullptr when none is alive.
    static AdModeManager* Instance();

    platform::GameObject* obj = nullptr;
    int roomLv = 0;       // fights since the run began or since the last portal
    int roomLvTotal = 0;  // fights in the whole run
    int runeLv = 0;       // carried only
    int runeLvUpExp = 0;  // carried only
    platform::Ref<platform::Node> SpawnShowGroup;  // scene data: parent of the preview points
    std::vector<platform::Ref<platform::Node>> SpawnShowGroupList;  // its children (Start)
    game::QuestStatus questStatus = game::QuestStatus::battle;
    platform::Ref<RoomBace> nowRoom;    // the hero's room
    platform::Ref<RoomBace> clearRoom;  // the room cleared last; none before the first clear
    RunRecord record;                   // this run so far; begun on the first frame

    /// The run status (property QuestStatus).
    game::QuestStatus QuestStatus() const { return questStatus; }
    /// Stores the new status, then performs its transition (see above).
    void SetQuestStatus(game::QuestStatus value);

    /// The room is cleared: status next.
    void Next();
    /// The run ends: status clear when isClear, over otherwise.
    void GameOver(bool isClear);
    /// A run from the lobby ends (won, lost or left): it goes into the run history, once.
    void NoteRunEnd(RunHistoryEntry::Result result);
    /// Refreshes the rune offer pool and opens the rune choice (which pauses the game).
    void RuneAdd();

    void Start() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("roomLv", &AdModeManager::roomLv)
            .Field("roomLvTotal", &AdModeManager::roomLvTotal)
            .Field("runeLv", &AdModeManager::runeLv)
            .Field("runeLvUpExp", &AdModeManager::runeLvUpExp)
            .Field("SpawnShowGroup", &AdModeManager::SpawnShowGroup)
            .Field("questStatus", &AdModeManager::questStatus);
    }

private:
    /// Makes sure a hero exists: the party's, else a new one from the catalog.
    void HeroCheck();
    void BeginRecord();
    void ToBattle();
    void ModalRuneShow();
    void ToNext();
};

}  // namespace game
