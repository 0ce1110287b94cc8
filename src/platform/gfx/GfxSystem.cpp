#include "platform/gfx/GfxSystem.h"

#include "platform/core/Time.h"
#include "platform/gfx/ParticleEmitter.h"

namespace platform {

void GfxSystem::Animate(World&) {
    const float dt = Time::deltaTime();
    // Emitters never enable or disable others while simulating, so the list is stable.
    for (ParticleEmitter* e : emitters_) e->Simulate(dt);
}

}  // namespace platform
