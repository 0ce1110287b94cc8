#pragma once
// Green poison: every loop the holder takes the owner's spell power x 0.2 + 5, as poison,
// or as healing when owner and holder are on one side. Whenever the holder takes an attack
// hit the poison passes to the holder's target (owned by the holder, 15 s, ticking every
// 3 s, up to level 3). Every 6 s the level rises by one, up to its maximum; the level does
// not change the amount.
#include "game/units/BuffBase.h"

namespace game {

class BuffGreenP : public BuffBase {
public:
    float damage = 0;  // amount of the last tick

    void BuffRun(UnitBace* my, UnitBace* target);
    using BuffBase::BuffRun;
    /// Repeating call every 6 s.
    void UpLv();

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        BuffBase::Fields(f);
    }

protected:
    void BuffAdd() override;
    void BuffRemove() override;
    void BuffLoop() override;

private:
    UnitEvent::Id attackId_ = 0;
};

}  // namespace game
