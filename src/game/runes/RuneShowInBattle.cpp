#include "game/runes/RuneShowInBattle.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextBuf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

RR_REGISTER_COMPONENT(RuneShowInBattle);

void RuneShowInBattle::Init(const Runes* r, bool isPreset, bool presetOn) {
    if (r) rune = *r;
    if (rune) {
        auto number = [](platform::Text* t, int v) {
            if (!t) return;
            platform::TextBuf n;
            platform::NumberText::Int(n, v);
            t->text.assign(n.view());
        };
        number(m_CountText.Get(), rune->count);
        number(m_MaxText.Get(), rune->max);
    }
    if (auto* img = m_Slot.Get()) {
        img->sprite = rune ? rune->image : nullptr;
        if (auto* o = m_SlotObj.Get()) o->SetActive(true);
        if (auto* o = m_Overlay.Get()) o->SetActive(presetOn || !isPreset);
    }
}

void RuneShowInBattle::Exit() {
    if (auto* o = m_SlotObj.Get()) o->SetActive(false);
    if (auto* o = m_Overlay.Get()) o->SetActive(false);
    if (auto* img = m_Slot.Get()) img->sprite = nullptr;
    if (auto* t = m_CountText.Get()) t->text.assign(1, '0');
    if (auto* t = m_MaxText.Get()) t->text.assign(1, '0');
    rune.reset();
}

}  // namespace game
