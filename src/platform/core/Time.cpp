/*
 * Reads the clock of the current world through static calls, so a world must exist for all of them
 * except fixedDeltaTime. SetTimeScale writes to that same clock.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/World.h"

namespace platform {
namespace {
const World::Clock& C() { return World::Current().clock(); }
}  // namespace

float Time::deltaTime() { return C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return kFixedDeltaTime; }
// Real seconds covered by one fixed step: at time scale 0.5 it is 0.04.
float Time::fixedUnscaledDeltaTime() {
    float s = C().timeScale;
    return s > 0 ? kFixedDeltaTime / s : kFixedDeltaTime;
}
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float s) { World::Current().clock().timeScale = std::max(0.0f, s); }
long Time::frameCount() { return C().frameCount; }
bool Time::inFixedStep() { return C().inFixedStep; }

}  // namespace platform
