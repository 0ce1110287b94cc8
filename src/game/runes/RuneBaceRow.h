#pragma once
// One rune row, of the rune choice screen (pressing it takes the rune in battle) or of the
// end-of-run screen (pressing it keeps the rune in the hero's saved loadout).
#include "game/runes/Runes.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class RuneBaceRow : public platform::Component {
public:
    platform::Ref<platform::Image> m_Slot;      // the rune icon
    platform::Ref<platform::GameObject> m_Obj;  // the row's visible content
    platform::Ref<platform::Text> m_NameText;
    platform::Ref<platform::Text> m_CountText;
    platform::Ref<platform::Text> m_MaxText;
    platform::Ref<platform::Text> m_VauleText;
    platform::Ref<platform::Text> m_DescriptionText;
    platform::Ref<platform::Text> m_EffectText;  // the hero's stat now and after taking the rune
    Runes rune;                                  // the rune shown (kept after Exit)

    /// Shows rune (nothing happens before the rune manager has built its offer pool; a rune
    /// of name none hides the row).
    void Init(const Runes& rune);
    /// Hides the row and blanks its texts; rune stays.
    void Exit();

    /// Bytes of room each text of the row (and its rune's description) is given up front,
    /// enough for any rune, so showing an offer writes into storage the row already has.
    static constexpr size_t kTextRoom = 256;
    void ReserveTexts();

    /// The row's rune is taken: counted, applied to the hero, shown in battle, put back in
    /// the pool while below its max; the choice screen closes and the notice queues it.
    void OnClickInRuneChoiceCanvas();
    /// The row's rune is kept in the loadout (and written), queued in the notice, and the
    /// run ends.
    void OnClickInRuneSaveCanvas();

    /// Writes a shown row again after a change of language.
    void Update() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("m_Slot", &RuneBaceRow::m_Slot)
            .Field("m_Obj", &RuneBaceRow::m_Obj)
            .Field("m_NameText", &RuneBaceRow::m_NameText)
            .Field("m_CountText", &RuneBaceRow::m_CountText)
            .Field("m_MaxText", &RuneBaceRow::m_MaxText)
            .Field("m_VauleText", &RuneBaceRow::m_VauleText)
            .Field("m_DescriptionText", &RuneBaceRow::m_DescriptionText)
            .Field("m_EffectText", &RuneBaceRow::m_EffectText);
    }

private:
    void Fill();

    unsigned shownLanguage_ = 0;  // Lang::revision() of the texts shown
};

}  // namespace game
