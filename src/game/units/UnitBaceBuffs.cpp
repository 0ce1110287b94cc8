// The unit's side of the buff table. The buff objects and their rules live with BuffBase;
// these members forward to it once it is part of the build.
#include "game/units/UnitBace.h"

#if __has_include("game/units/BuffBase.h")
#include "game/units/BuffBase.h"
#define RR_UNIT_HAS_BUFFS 1
#endif

namespace game {

BuffBase* UnitBace::CheckBuffToAdd(const platform::GameObject& buffTemplate) {
#ifdef RR_UNIT_HAS_BUFFS
    return BuffBase::CheckBuffToAdd(*this, buffTemplate);
#else
    (void)buffTemplate;
    return nullptr;
#endif
}

bool UnitBace::CheckBuffState(const platform::GameObject& buffTemplate, BuffState state) const {
#ifdef RR_UNIT_HAS_BUFFS
    return BuffBase::CheckBuffState(*this, buffTemplate, state);
#else
    (void)buffTemplate;
    (void)state;
    return false;
#endif
}

void UnitBace::CheckBuffStateToRun(const platform::GameObject& buffTemplate, BuffState state, UnitBace* attacker) {
#ifdef RR_UNIT_HAS_BUFFS
    BuffBase::CheckBuffStateToRun(*this, buffTemplate, state, attacker);
#else
    (void)buffTemplate;
    (void)state;
    (void)attacker;
#endif
}

bool UnitBace::GetCheckBuffStateToRun(const platform::GameObject& buffTemplate, BuffState state,
                                      UnitBace* attacker) {
#ifdef RR_UNIT_HAS_BUFFS
    return BuffBase::GetCheckBuffStateToRun(*this, buffTemplate, state, attacker);
#else
    (void)buffTemplate;
    (void)state;
    (void)attacker;
    return false;
#endif
}

}  // namespace game
