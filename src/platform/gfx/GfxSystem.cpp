#include "platform/gfx/GfxSystem.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gfx/ParticleEmitter.h"

namespace platform {

void GfxSystem::Animate(World& world) {
    const float dt = Time::deltaTime();
    // Emitters never enable or disable others while simulating, so the list is stable.
    if (world.drawn())
        for (ParticleEmitter* e : emitters_) e->Simulate(dt);
    else
        for (ParticleEmitter* e : emitters_) e->KeepTime(dt);
}

}  // namespace platform
