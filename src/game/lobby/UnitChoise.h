#pragma once
// Makes a lobby unit pickable by a tap: added at run time to each selectable unit by the
// lobby controller and removed again when the unit is picked.
//
// A tap picks the unit only when the press began on its collider, not over the HUD (two or
// more UI elements under the pointer), and the pointer never left the collider before the
// release. The party manager's random picks call ChoseThis directly.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace game {

class UnitBace;

class UnitChoise : public platform::Component {
public:
    bool isClick = false;  // a press began on this collider and has not left it

    /// Picks this unit: a child of "HeroGroup" becomes the hero (the previous hero goes
    /// back), anything else a companion. The unit leaves its group, gets its normal look back
    /// and a summoning effect, and this component is removed.
    void ChoseThis();

    void OnMouseDown() override;
    void OnMouseExit() override;
    void OnMouseUp() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("isClick", &UnitChoise::isClick);
    }

private:
    bool IsUI() const;
};

}  // namespace game
