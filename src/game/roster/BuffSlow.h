#pragma once
// Slower movement. Each add applies the buff's value (the template's speed when the value
// is 0) to the holder's MoveSpeed without going below the game's minimum; removal takes
// back the total actually applied.
#include "game/units/BuffBase.h"

namespace game {

class BuffSlow : public BuffBase {
public:
    float speed = -0.3f;  // change to apply; after an add, the change actually applied
    float speedAll = 0;   // total applied, taken back on removal

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        BuffBase::Fields(f);
        f.Field("speed", &BuffSlow::speed);
    }

    void Awake() override;

protected:
    void BuffAdd() override;
    void BuffRemove() override;
    float Strength(float v) const override { return v != 0 ? v : speedDefault_; }

private:
    float speedDefault_ = -0.3f;  // the template's strength, for adds with value 0
};

}  // namespace game
