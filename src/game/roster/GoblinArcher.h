#pragma once
// The goblin archer, a scripted monster (template skill records without actions; the clips
// call these methods). Every 5 s of its life it powers up (the "passive" animation, whose
// passiveBack event sets passiveUp); a powered-up shot fires twice.
//   Attack   an arrow (10, type attack) from the left hand; nothing at all while running;
//   Attack2  a large arrow that only shows, then a quick leap back along world -z;
//   Attack3  a mid-sized arrow that only shows; 2 MP and the "attack3ok" flag.
// Powered up, Attack2 and Attack3 shoot twice but close (leap, MP, flag) once.
#include "game/units/UnitBace.h"
#include "platform/core/Routine.h"

namespace game {

class GoblinArcher : public UnitBace {
public:
    static constexpr float kPowerUpPeriod = 5;  // s

    void Attack();
    void Attack2();
    void Attack3();
    void passiveBack();

    bool PassiveUp() const { return passiveUp; }

    void Update() override;
    void OnDisable() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        UnitBace::Fields(f);
    }

private:
    platform::Routine PowerUp();

    TemplateRef bulletTemplate;
    bool passiveUp = false;
    // Declared by the class; no step reads them.
    [[maybe_unused]] bool AutoAttack = false;
    [[maybe_unused]] float tempTime = 0.2f;
    bool powering_ = false;  // the power-up routine of the current life runs
};

}  // namespace game
