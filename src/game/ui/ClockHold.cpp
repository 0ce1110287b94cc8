#include "game/ui/ClockHold.h"

#include "platform/core/Time.h"

namespace game {

void ClockHold::Hold() {
    if (holding_) return;
    holding_ = true;
    resumeScale_ = platform::Time::timeScale();
    platform::Time::SetTimeScale(0);
}

void ClockHold::Release() {
    if (!holding_) return;
    holding_ = false;
    platform::Time::SetTimeScale(resumeScale_);
}

}  // namespace game
