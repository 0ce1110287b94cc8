/*
 * Implements the parts of Component that go through its owner. Enabling and disabling deliver
 * their callbacks here, while delayed calls and routines are handed to the owner's world. Without
 * a world, as on templates, those requests do nothing.
 */
#include "platform/core/Component.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Component::~Component() { HandleSlots::Release(handle_); }

// owner_ is null until GameObject::Attach sets it, so a component's constructor must not call
// members that use it.
Node& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

const char* Component::TypeName() const {
    const ComponentType* t = ComponentRegistry::Of(*this);
    return t ? t->name.c_str() : "";
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (e && !started_ && owner_->world()) owner_->world()->startDue_ = true;
    // Before Awake only the flag changes; Attach reads it after Awake and delivers OnEnable then
    // if still due.
    if (!owner_->world() || !awoken_ || destroyed_) return;
    if (e && owner_->activeInHierarchy() && !enabledCalled_) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!e && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::Schedule(const char* name, float delay, float period, Method fn) {
    if (World* w = owner_->world(); w && !destroyed_) w->Schedule(this, name, delay, period, fn);
}
void Component::CancelInvoke() {
    if (World* w = owner_->world()) w->CancelInvokesOf(this, nullptr);
}
void Component::CancelInvoke(const char* name) {
    if (World* w = owner_->world()) w->CancelInvokesOf(this, name);
}
bool Component::IsInvoking() const {
    World* w = owner_->world();
    return w && w->HasInvoke(this, nullptr);
}
bool Component::IsInvoking(const char* name) const {
    World* w = owner_->world();
    return w && w->HasInvoke(this, name);
}

RoutineId Component::StartCoroutine(Routine routine) {
    World* w = owner_->world();
    // Routines only run on active objects, as the engines we mirror do.
    if (!w || destroyed_ || !owner_->activeInHierarchy()) return 0;
    return w->AddRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) {
    if (World* w = owner_->world()) w->RemoveRoutine(id);
}
void Component::StopAllCoroutines() {
    if (World* w = owner_->world()) w->StopRoutinesOf(owner_, this);
}

}  // namespace platform
