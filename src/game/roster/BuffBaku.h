#pragma once
// Sparkles: the holder attacks and moves more slowly; while it faces the unit that applied
// them (its target is the buff's owner) every attack hit it takes costs it a little more
// (type no), and a skill hit makes the sparkles burst for a larger skill hit and end. The
// buff finds itself in the holder's table under the name "FirebustSparkles".
#include "game/units/BuffBase.h"

namespace game {

class BuffBaku : public BuffBase {
public:
    float attackSpeed = -0.5f;  // change to apply; after an add, the change actually applied
    float speed = -0.5f;
    float attackSpeedAll = 0;
    float speedAll = 0;

    void BuffRun(UnitBace* my, UnitBace* target);
    using BuffBase::BuffRun;
    void BuffRunSkill(UnitBace* my, UnitBace* target);

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        BuffBase::Fields(f);
        f.Field("attackSpeed", &BuffBaku::attackSpeed).Field("speed", &BuffBaku::speed);
    }

    void Awake() override;

protected:
    void BuffAdd() override;
    void BuffRemove() override;

private:
    UnitEvent::Id attackId_ = 0;
    UnitEvent::Id skillId_ = 0;
    float attackSpeedDefault_ = -0.5f;  // template strengths, applied at every add
    float speedDefault_ = -0.5f;
    bool bursting_ = false;
};

}  // namespace game
