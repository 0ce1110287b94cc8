#include "platform/physics/ColliderSlot.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Listeners Listeners::Of(const GameObject& obj) {
    Listeners l;
    for (const auto& c : obj.components()) {
        const uint8_t m = c->physicsCalls();
        if (!m) continue;
        l.calls |= m;
        if (l.count < kMax)
            l.list[l.count++] = c.get();
        else
            l.all = true;
    }
    return l;
}

void ColliderSlot::Fill(Collider& c, Rigidbody* body) {
    col = &c;
    owner = &c.gameObject();
    serial = c.serial();
    cached = c.WorldShape();
    trigger = c.isTrigger;
    rb = body;
    dynamic = rb && !rb->isKinematic;
    layer = owner->layer();
    listeners = Listeners::Of(*owner);
    listenersVersion = owner->componentsVersion();
    calls = listeners.calls;
}

void ColliderSlot::RefreshListeners() {
    const uint32_t version = owner->componentsVersion();
    if (version == listenersVersion) return;
    listeners = Listeners::Of(*owner);
    listenersVersion = version;
}

}  // namespace platform
