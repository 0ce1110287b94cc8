#pragma once
// The rune choice screen. Show opens it and stops the game (time scale 0); AddRune fills each
// row with a different random rune from the rune manager's pool. In battle-auto mode a row is
// chosen by itself every 3 s of unscaled fixed steps (the countdown runs while the game stands
// still); otherwise the screen waits for the player. A choice closes it and the game goes on.
//
// The component sits on an always-active object; obj is the screen itself.
#include <vector>

#include "game/runes/RuneBaceRow.h"
#include "game/runes/RuneInBattlePosManger.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Toggle.h"

namespace game {

class RuneModal : public platform::Component {
public:
    platform::Ref<platform::GameObject> obj;              // the screen; active while shown
    platform::Ref<platform::Node> runesRow;               // its children are the offer rows
    std::vector<platform::Ref<RuneBaceRow>> runeRowList;  // filled on the first Show
    platform::Ref<RuneInBattlePosManger> runeInBattlePosManger;
    platform::Ref<platform::Toggle> getToggele;  // tab: the runes on offer
    platform::Ref<platform::Toggle> gotToggele;  // tab: the runes already gained
    float aiChoseRune = 0;                       // s to the automatic choice; 0: none

    /// Opens the screen and stops the game.
    void Show();
    /// Fills every row with a new offer and starts the 3 s countdown. When not a single rune
    /// could be offered the screen closes again, so the game never stays stopped for nothing.
    void AddRune();
    /// Closes the screen and lets the game run again.
    void Hide();
    /// Hides every row.
    void ClearRune();
    /// Forwards to the in-battle slots.
    void AddRuneShow(const Runes& rune, bool isPreset, bool presetOn);

    void Start() override;
    void Update() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("obj", &RuneModal::obj)
            .Field("runesRow", &RuneModal::runesRow)
            .Field("runeInBattlePosManger", &RuneModal::runeInBattlePosManger)
            .Field("getToggele", &RuneModal::getToggele)
            .Field("gotToggele", &RuneModal::gotToggele)
            .Field("aiChoseRune", &RuneModal::aiChoseRune);
    }

private:
    void AIAutoChoseRune();
    void FindRows();

    Runes offer_;  // each offer is drawn into this and copied into its row
};

}  // namespace game
