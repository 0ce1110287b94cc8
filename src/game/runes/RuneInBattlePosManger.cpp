#include "game/runes/RuneInBattlePosManger.h"

#include "game/control/PlayerManager.h"
#include "game/runes/RuneViewInBattle.h"
#include "game/ui/UIManager.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(RuneInBattlePosManger);

namespace {
RuneShowInBattle* At(const std::vector<platform::Ref<RuneShowInBattle>>& group, size_t i) {
    // A negative index cast to size_t becomes huge and fails this test too, so it also gives
    // nullptr.
    return i < group.size() ? group[i].Get() : nullptr;
}
}  // namespace

void RuneInBattlePosManger::AddRuneShow(const Runes& rune, bool isPreset, bool presetOn) {
    if (RuneShowInBattle* slot = At(runeInBattleGroup, runeGotList.size()))
        slot->Init(&rune, isPreset, presetOn);
    runeGotList.push_back(rune);
    switch (runeGotList.size()) {
        case 1:
            for (int s = 0; s <= 1; ++s) PresetRunePlus(s);
            break;
        case 7:
            for (int s = 2; s <= 4; ++s) PresetRunePlus(s);
            break;
        default: break;
    }
}

void RuneInBattlePosManger::ChoiceMade() {
    if (++choicesMade == kLastStageChoice)
        for (int s = 5; s <= 9; ++s) PresetRunePlus(s);
}

void RuneInBattlePosManger::ResetRun() {
    runeGotList.clear();
    choicesMade = 0;
}

void RuneInBattlePosManger::PresetRunePlus(int num) {
    RuneShowInBattle* p = At(runePresetGroup, static_cast<size_t>(num));
    if (!p || !p->rune) return;
    // Copied first, because the rune is still needed after Init has changed the slot.
    const Runes r = *p->rune;
    PlayerManager* pm = PlayerManager::Instance();
    if (pm) pm->gotRuneInBattle.push_back(RuneNpc{r.name});
    if (r.add && pm) r.add(pm->Hero(), true, r.count);
    p->Init(nullptr, true, true);
    if (UIManager* ui = UIManager::Instance())
        if (RuneViewInBattle* view = ui->runeViewInBattle.Get()) view->Init(r);
}

void RuneInBattlePosManger::PresetRuneInit(const Runes* rune, int i) {
    RuneShowInBattle* p = At(runePresetGroup, static_cast<size_t>(i));
    if (!p) return;
    if (rune)
        p->Init(rune, true, false);
    else
        p->Exit();
}

void RuneInBattlePosManger::runeClear() {
    for (auto& p : runePresetGroup)
        if (RuneShowInBattle* s = p.Get()) s->Exit();
    for (auto& p : runeInBattleGroup)
        if (RuneShowInBattle* s = p.Get()) s->Exit();
}

}  // namespace game
