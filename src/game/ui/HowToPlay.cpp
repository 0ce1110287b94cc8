#include "game/ui/HowToPlay.h"

#include "game/frame/Settings.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UiActions.h"

namespace game {

RR_REGISTER_COMPONENT(HowToPlay);

namespace {
platform::Ref<HowToPlay> gShowing;

const bool kActions[] = {
    platform::UiActions::Register<HowToPlay>("OnHowToDismiss", &HowToPlay::OnHowToDismiss),
};
}  // namespace

HowToPlay* HowToPlay::Showing() { return gShowing.Get(); }

void HowToPlay::Awake() {
    (void)kActions;
    platform::GameObject* p = panel.Get();
    const bool show = Settings::howToWanted() && !Settings::Current().howToSeen && !gShowing;
    if (p && p->activeSelf() != show) p->SetActive(show);
    if (!show || !p) return;
    // Created with the lobby, before its first fixed step: with the clock held nothing picks
    // a hero or walks anywhere until the tap.
    shown_ = true;
    gShowing = this;
    resumeScale_ = platform::Time::timeScale();
    platform::Time::SetTimeScale(0);
}

void HowToPlay::OnDestroy() {
    if (gShowing.Get() == this) {
        gShowing.Reset();
        platform::Time::SetTimeScale(resumeScale_);
    }
}

void HowToPlay::Dismiss() {
    if (!shown_) return;
    shown_ = false;
    if (gShowing.Get() == this) gShowing.Reset();
    if (platform::GameObject* p = panel.Get()) p->SetActive(false);
    platform::Time::SetTimeScale(resumeScale_);
    Settings::Current().howToSeen = true;
    Settings::SaveCurrent();
}

void HowToPlay::OnHowToDismiss() { Dismiss(); }

}  // namespace game
