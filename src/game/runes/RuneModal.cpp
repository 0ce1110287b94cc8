#include "game/runes/RuneModal.h"

#include "game/ui/PauseMenu.h"

#include "game/adventure/AdModeManager.h"
#include "game/control/PlayerManager.h"
#include "game/runes/RuneManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

RR_REGISTER_COMPONENT(RuneModal);

namespace {
constexpr float kAutoChoice = 3.0f;
}

void RuneModal::Start() {
    // The screen opens at every fight start, inside a fixed step: its rows and the offer get
    // room for their texts now, before the first fight.
    offer_.description.reserve(RuneBaceRow::kTextRoom);
    if (platform::Node* row = runesRow.Get())
        for (platform::Node* child : row->children())
            if (auto* r = child->gameObject().GetComponent<RuneBaceRow>()) r->ReserveTexts();
}

void RuneModal::FindRows() {
    if (!runeRowList.empty()) return;
    if (platform::Node* row = runesRow.Get())
        for (platform::Node* child : row->children())
            if (auto* r = child->gameObject().GetComponent<RuneBaceRow>())
                runeRowList.emplace_back(r);
}

void RuneModal::Show() {
    if (auto* t = getToggele.Get()) t->SetIsOn(false);
    if (auto* t = gotToggele.Get()) t->SetIsOn(true);
    if (runeRowList.empty()) {
        FindRows();
        ClearRune();
    }
    if (auto* o = obj.Get()) o->SetActive(true);
    platform::Time::SetTimeScale(0);
}

void RuneModal::AddRune() {
    if (auto* t = gotToggele.Get()) t->SetIsOn(false);
    if (auto* t = getToggele.Get()) t->SetIsOn(true);
    RuneManager* rm = RuneManager::Instance();
    AdModeManager* ad = AdModeManager::Instance();
    bool offered = false;
    for (auto& ref : runeRowList) {
        RuneBaceRow* row = ref.Get();
        if (!row || !rm) continue;
        rm->GetRuneByRandomInBattle(offer_);
        row->Init(offer_);
        offered = offered || row->rune.name != RuneName::none;
        if (ad && row->rune.name != RuneName::none)
            ad->record.Offer(row->rune.name, row->rune.count);
    }
    aiChoseRune = kAutoChoice;
    if (!offered) {
        Hide();
        ClearRune();
    }
}

void RuneModal::Hide() {
    aiChoseRune = 0;
    if (auto* o = obj.Get()) o->SetActive(false);
    platform::Time::SetTimeScale(1);
}

void RuneModal::ClearRune() {
    for (auto& ref : runeRowList)
        if (RuneBaceRow* row = ref.Get()) row->Exit();
}

void RuneModal::AddRuneShow(const Runes& rune, bool isPreset, bool presetOn) {
    if (RuneInBattlePosManger* slots = runeInBattlePosManger.Get())
        slots->AddRuneShow(rune, isPreset, presetOn);
}

void RuneModal::Update() {
    platform::GameObject* o = obj.Get();
    if (aiChoseRune <= 0 || !o || !o->activeInHierarchy()) return;
    if (PauseMenu::IsPaused()) return;  // the player stepped away from the choice
    // Unscaled fixed steps: the game stands still while the screen is open.
    aiChoseRune -= platform::Time::fixedUnscaledDeltaTime();
    if (aiChoseRune > 0) return;
    aiChoseRune = kAutoChoice;
    AIAutoChoseRune();
}

void RuneModal::AIAutoChoseRune() {
    const PlayerManager* pm = PlayerManager::Instance();
    if (!pm || !pm->battleAuto || runeRowList.empty()) return;
    // Rows without an offer (a nearly empty pool) cannot be taken; choose among the others.
    std::vector<RuneBaceRow*> offers;
    for (auto& ref : runeRowList)
        if (RuneBaceRow* row = ref.Get(); row && row->rune.name != RuneName::none)
            offers.push_back(row);
    if (offers.empty()) return;
    offers[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(offers.size())))]
        ->OnClickInRuneChoiceCanvas();
}

}  // namespace game
