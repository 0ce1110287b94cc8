#pragma once
// The in-battle rune display: one slot per rune gained in the run and the ten loadout slots,
// and the staged grant of the loadout. The first rune gained in a run grants loadout slots 0
// and 1, the seventh slots 2 to 4, and the rune choice of the run's eighth fight (its last)
// slots 5 to 9, whether or not that pick was gained: a run has at most eight choices, and a
// pick beyond its kind's maximum is not gained, so counting gains could never reach a later
// stage. Each granted loadout rune is applied to the hero and queued in the rune notice.
// Loadout copies were counted at the hero change, so granting does not count them again.
#include <vector>

#include "game/runes/RuneShowInBattle.h"
#include "game/runes/Runes.h"

namespace game {

class RuneInBattlePosManger : public platform::Component {
public:
    std::vector<platform::Ref<RuneShowInBattle>> runeInBattleGroup;  // one per rune a run can gain
    std::vector<platform::Ref<RuneShowInBattle>> runePresetGroup;    // the ten loadout slots
    std::vector<Runes> runeGotList;  // gained this run, in order; emptied at each hero change
    int choicesMade = 0;             // rune choices taken this run; 0 at each hero change

    /// The rune choice that grants loadout slots 5 to 9: the eighth fight's.
    static constexpr int kLastStageChoice = 8;

    /// Shows rune in the next in-battle slot (none is shown once the slots run out), appends
    /// it to runeGotList and grants the loadout stage the new length reaches.
    void AddRuneShow(const Runes& rune, bool isPreset, bool presetOn);
    /// Counts a rune choice taken (after its rune was shown, when gained) and grants slots 5
    /// to 9 at the kLastStageChoice-th.
    void ChoiceMade();
    /// A new run: nothing gained, no choice taken.
    void ResetRun();
    /// Loadout slot i shows rune as not yet granted; nullptr empties the slot.
    void PresetRuneInit(const Runes* rune, int i);
    /// Empties every loadout slot, then every in-battle slot; runeGotList stays.
    void runeClear();

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("runeInBattleGroup", &RuneInBattlePosManger::runeInBattleGroup)
            .Field("runePresetGroup", &RuneInBattlePosManger::runePresetGroup);
    }

private:
    void PresetRunePlus(int num);
};

}  // namespace game
