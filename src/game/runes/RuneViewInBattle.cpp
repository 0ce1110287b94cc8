#include "game/runes/RuneViewInBattle.h"

#include "game/runes/RuneText.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/text/Lang.h"

namespace game {

RR_REGISTER_COMPONENT(RuneViewInBattle);

void RuneViewInBattle::Init(const Runes& rune) {
    runelist.push_back(rune);
    ViewRune();
    // Size 1 after the push means the queue was empty and no timer is running; starting another
    // one otherwise would advance the notices too fast.
    if (runelist.size() == 1) {
        if (auto* o = m_Obj.Get()) o->SetActive(true);
        InvokeRepeating("ViewRuneLoop", 2.0f, 2.0f, &RuneViewInBattle::ViewRuneLoop);
    }
}

void RuneViewInBattle::ViewRune() {
    if (runelist.empty()) return;
    shownLanguage_ = platform::Lang::revision();
    ShowRune(runelist.front(),
             RuneWidgets{m_Slot.Get(), m_NameText.Get(), m_CountText.Get(), m_MaxText.Get(),
                         m_VauleText.Get(), m_DescriptionText.Get(), nullptr});
}

void RuneViewInBattle::Update() {
    if (shownLanguage_ != platform::Lang::revision() && !runelist.empty()) ViewRune();
}

void RuneViewInBattle::ViewRuneLoop() {
    if (!runelist.empty()) runelist.pop_front();
    if (!runelist.empty()) {
        ViewRune();
        return;
    }
    if (auto* o = m_Obj.Get()) o->SetActive(false);
    // Stops the timer, so the next Init can start a fresh one.
    CancelInvoke();
}

}  // namespace game
