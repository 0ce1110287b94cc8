// The unit's side of the buff table. The buff objects and their rules live with BuffBase;
// these members forward to it.
#include "game/units/UnitBace.h"

#include "game/units/BuffBase.h"

namespace game {

BuffBase* UnitBace::CheckBuffToAdd(const platform::GameObject& buffTemplate) {
    return BuffBase::CheckBuffToAdd(*this, buffTemplate);
}

bool UnitBace::CheckBuffState(const platform::GameObject& buffTemplate, BuffState state) const {
    return BuffBase::CheckBuffState(*this, buffTemplate, state);
}

void UnitBace::CheckBuffStateToRun(const platform::GameObject& buffTemplate, BuffState state,
                                   UnitBace* attacker) {
    BuffBase::CheckBuffStateToRun(*this, buffTemplate, state, attacker);
}

bool UnitBace::GetCheckBuffStateToRun(const platform::GameObject& buffTemplate, BuffState state,
                                      UnitBace* attacker) {
    return BuffBase::GetCheckBuffStateToRun(*this, buffTemplate, state, attacker);
}

}  // namespace game
