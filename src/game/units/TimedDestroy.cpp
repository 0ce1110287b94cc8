/*
 * Schedules the object's destruction once, from Start, with a negative delay raised to zero.
 */
#include "game/units/TimedDestroy.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

RR_REGISTER_COMPONENT(TimedDestroy);

void TimedDestroy::Start() {
    platform::World::Current().Destroy(&gameObject(), seconds > 0 ? seconds : 0);
}

}  // namespace game
