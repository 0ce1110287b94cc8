#pragma once
// The slow of the dark mage's aura: the holder's MoveSpeed falls by 0.8, never below the
// game's minimum; removal takes back exactly what was applied. A second aura on a unit still
// slowed finds the buff at its top level with value 0, so it only restarts the 2 s life.
#include "game/units/BuffBase.h"

namespace game {

class BuffDarkAuraSlow : public BuffBase {
public:
    float speed = -0.8f;  // change asked for; after an add, the change actually applied
    float speedAll = 0;   // total applied, taken back on removal

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        BuffBase::Fields(f);
        f.Field("speed", &BuffDarkAuraSlow::speed);
    }

    void Awake() override;

protected:
    void BuffAdd() override;
    void BuffRemove() override;

private:
    float speedDefault_ = -0.8f;  // the template's strength
};

}  // namespace game
