#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace platform {

AnimationSystem::AnimationSystem(World&) {
    animators_.reserve(256);
    snapshot_.reserve(256);
}

void AnimationSystem::Add(Animator* a) {
    if (a->registered_) return;
    auto pos = std::lower_bound(
        animators_.begin(), animators_.end(), a,
        [](const Animator* x, const Animator* y) { return x->creationOrder_ < y->creationOrder_; });
    animators_.insert(pos, a);
    a->registered_ = true;
}

void AnimationSystem::Remove(Animator* a) {
    if (!a->registered_) return;
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it != animators_.end()) animators_.erase(it);
    a->registered_ = false;
}

void AnimationSystem::Animate(World& /*world*/) {
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Event handlers may enable, disable, create or destroy animators: walk a copy and
    // skip whoever left the list meanwhile. Animators enabled during the walk start next
    // frame.
    snapshot_.clear();
    for (Animator* a : animators_) snapshot_.push_back({a, a->handle()});
    for (const Entry& e : snapshot_) {
        if (!HandleSlots::Alive(e.handle)) continue;
        Animator* a = e.animator;
        if (!a->registered_ || !a->isActiveAndEnabled() || a->gameObject().isDestroying()) continue;
        a->Advance(dt);
    }
}

}  // namespace platform
