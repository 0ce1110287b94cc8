#pragma once
// Stronger and faster: each add raises the holder's attack by a fifth (truncated) and its
// MoveSpeed by 0.2 (no minimum applies); removal takes back both totals.
#include "game/units/BuffBase.h"

namespace game {

class BuffSkel : public BuffBase {
public:
    int attack = 0;  // attack bonus of the last add
    static constexpr float speed = 0.2f;
    int attackAll = 0;
    float speedAll = 0;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        BuffBase::Fields(f);
    }

protected:
    void BuffAdd() override;
    void BuffRemove() override;
};

}  // namespace game
