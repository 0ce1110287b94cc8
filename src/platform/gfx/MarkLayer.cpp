#include "platform/gfx/MarkLayer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/gfx/GfxSystem.h"

namespace platform {

RR_REGISTER_COMPONENT_NO_FIELDS(MarkLayer);

void MarkLayer::OnEnable() { World::Current().System<GfxSystem>().Add(this); }
void MarkLayer::OnDisable() {
    if (auto* s = World::Current().FindSystem<GfxSystem>()) s->Remove(this);
}

}  // namespace platform
