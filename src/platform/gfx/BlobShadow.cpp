/*
 * Lists the shadow with its world's GfxSystem while enabled; OnDisable does nothing when that
 * world has no such system.
 */
#include "platform/gfx/BlobShadow.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/gfx/GfxSystem.h"

namespace platform {

RR_REGISTER_COMPONENT(BlobShadow);

void BlobShadow::OnEnable() { World::Current().System<GfxSystem>().Add(this); }
void BlobShadow::OnDisable() {
    if (auto* s = World::Current().FindSystem<GfxSystem>()) s->Remove(this);
}

}  // namespace platform
