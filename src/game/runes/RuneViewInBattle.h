#pragma once
// The rune notice: each newly applied rune is shown for two seconds of game time, one after
// another in the order queued. Queuing while a notice shows does not restart the rhythm.
#include <deque>

#include "game/runes/Runes.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class RuneViewInBattle : public platform::Component {
public:
    platform::Ref<platform::Image> m_Slot;
    platform::Ref<platform::GameObject> m_Obj;  // the notice
    platform::Ref<platform::Text> m_NameText;
    platform::Ref<platform::Text> m_CountText;
    platform::Ref<platform::Text> m_MaxText;
    platform::Ref<platform::Text> m_VauleText;
    platform::Ref<platform::Text> m_DescriptionText;
    std::deque<Runes> runelist;  // waiting notices, the first one shown

    /// Queues rune and shows the first queued; the first of a new queue opens the notice and
    /// starts the 2 s rhythm.
    void Init(const Runes& rune);
    /// Fills the widgets with the first queued rune.
    void ViewRune();
    /// The next notice, or the notice closes when none is left.
    void ViewRuneLoop();

    /// Writes the notice again after a change of language.
    void Update() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("m_Slot", &RuneViewInBattle::m_Slot)
            .Field("m_Obj", &RuneViewInBattle::m_Obj)
            .Field("m_NameText", &RuneViewInBattle::m_NameText)
            .Field("m_CountText", &RuneViewInBattle::m_CountText)
            .Field("m_MaxText", &RuneViewInBattle::m_MaxText)
            .Field("m_VauleText", &RuneViewInBattle::m_VauleText)
            .Field("m_DescriptionText", &RuneViewInBattle::m_DescriptionText);
    }

private:
    unsigned shownLanguage_ = 0;  // Lang::revision() of the texts shown
};

}  // namespace game
