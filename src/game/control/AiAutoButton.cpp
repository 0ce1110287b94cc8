#include "game/control/AiAutoButton.h"

#include "game/control/PlayerManager.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameConf.h"
#include "game/frame/GameManager.h"
#include "game/frame/Singleton.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiActions.h"

namespace game {

RR_REGISTER_COMPONENT(AiAutoButton);

namespace {
Singleton<AiAutoButton> gButtons;

// The constants exist for their initialisers, which register the handlers by name before any scene
// loads. The strings must match the names used in the scene data.
[[maybe_unused]] const bool kBattle =
    platform::UiActions::Register<AiAutoButton>("OnBattleAuto", &AiAutoButton::OnBattleAuto);
[[maybe_unused]] const bool kAll =
    platform::UiActions::Register<AiAutoButton>("OnAllAuto", &AiAutoButton::OnAllAuto);

// The sound is optional: if a manager or the configuration is absent, the click is silent and the
// toggle still happens.
void Click() {
    GameManager* gm = GameManager::Instance();
    const GameConf* conf = gm ? gm->GameConf() : nullptr;
    if (AudioManager* a = AudioManager::Instance(); a && conf)
        a->PlayEFAudio(conf->sounds.ButtonClick);
}
}  // namespace

AiAutoButton::~AiAutoButton() = default;

AiAutoButton* AiAutoButton::Instance() { return gButtons.Get(); }

void AiAutoButton::Awake() { gButtons.Register(*this, SingletonRule::FirstStaysLaterIgnored); }

void AiAutoButton::OnDestroy() { gButtons.Unregister(*this); }

void AiAutoButton::Start() {
    if (PlayerManager* pm = PlayerManager::Instance()) {
        ShowAll(pm->allAuto);
        ShowBattle(pm->battleAuto);
    }
}

void AiAutoButton::ShowAll(bool on) {
    if (platform::GameObject* o = CheckImageAll.Get()) o->SetActive(on);
}

void AiAutoButton::ShowBattle(bool on) {
    if (platform::GameObject* o = CheckImageBattle.Get()) o->SetActive(on);
}

void AiAutoButton::OnBattleAuto() {
    Click();
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm) return;
    const bool wasOn = pm->battleAuto;
    pm->battleAuto = !wasOn;
    ShowBattle(pm->battleAuto);
    // With both modes on, this click ends both. Switching auto battle on leaves full auto as it
    // was.
    if (wasOn) {
        pm->allAuto = false;
        ShowAll(false);
    }
}

void AiAutoButton::OnAllAuto() {
    Click();
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm) return;
    const bool wasOn = pm->allAuto;
    pm->allAuto = !wasOn;
    ShowAll(pm->allAuto);
    // From both off, one click turns both on; a second click ends full auto and leaves auto battle
    // running.
    if (!wasOn) {
        pm->battleAuto = true;
        ShowBattle(true);
    }
}

}  // namespace game
