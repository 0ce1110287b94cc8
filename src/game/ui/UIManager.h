#pragma once
// The screen registry: the overlay screens of the game (end of run, rune choice and the
// in-battle rune display, rune notice, tip box, wave banner). Persistent: the first one registers
// itself when created and survives scene loads; a later duplicate destroys its own object, so the
// first one's screens stay. Instance() is none before that and after it is destroyed.
#include "game/runes/RuneModal.h"
#include "game/runes/RuneViewInBattle.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UISpawnShow.h"
#include "game/ui/UITips.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class UIManager : public platform::Component {
public:
    ~UIManager() override;

    static UIManager* Instance();

    platform::Ref<UIGameOver> gameOverModal;
    platform::Ref<RuneModal> runeModal;  // also holds the in-battle rune slots
    platform::Ref<RuneViewInBattle> runeViewInBattle;
    platform::Ref<UITips> tips;
    platform::Ref<UISpawnShow> SpawnShowRow;  // the wave banner

    /// Shows the end-of-run screen (victory when isClear).
    void GameOver(bool isClear);

    void Awake() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("gameOverModal", &UIManager::gameOverModal)
            .Field("runeModal", &UIManager::runeModal)
            .Field("runeViewInBattle", &UIManager::runeViewInBattle)
            .Field("tips", &UIManager::tips)
            .Field("SpawnShowRow", &UIManager::SpawnShowRow);
    }
};

}  // namespace game
