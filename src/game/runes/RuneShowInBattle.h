#pragma once
// One small rune slot of the in-battle display: a gained rune, or a loadout rune waiting to
// be granted (no overlay) or granted (overlay).
#include <optional>

#include "game/runes/Runes.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class RuneShowInBattle : public platform::Component {
public:
    platform::Ref<platform::Image> m_Slot;
    platform::Ref<platform::GameObject> m_SlotObj;  // the icon
    platform::Ref<platform::Text> m_CountText;
    platform::Ref<platform::Text> m_MaxText;
    platform::Ref<platform::GameObject> m_Overlay;  // the rune is in effect
    std::optional<Runes> rune;                      // none: the slot holds no rune

    /// With a rune, it becomes the slot's rune; the texts show the slot rune's rank and max.
    /// The icon is shown, with the overlay exactly when presetOn or not isPreset.
    void Init(const Runes* rune, bool isPreset, bool presetOn);
    /// Hides icon and overlay, "0" in the texts; the slot holds no rune afterwards.
    void Exit();

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("m_Slot", &RuneShowInBattle::m_Slot)
            .Field("m_SlotObj", &RuneShowInBattle::m_SlotObj)
            .Field("m_CountText", &RuneShowInBattle::m_CountText)
            .Field("m_MaxText", &RuneShowInBattle::m_MaxText)
            .Field("m_Overlay", &RuneShowInBattle::m_Overlay);
    }
};

}  // namespace game
