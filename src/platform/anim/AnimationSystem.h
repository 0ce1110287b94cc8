#pragma once
// Advances the world's enabled animators in the animation phase of each frame (after
// delayed calls and routines, before LateUpdate), in the order the animators were
// created, by the scaled frame delta. Animators register themselves while enabled on an
// active object.
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/WorldSystem.h"

namespace platform {

class Animator;
class World;

class AnimationSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Animation;
    explicit AnimationSystem(World& world);

    void Animate(World& world) override;

    void Add(Animator* a);
    void Remove(Animator* a);
    /// The registered animators, creation order.
    const std::vector<Animator*>& animators() const { return animators_; }
    /// A fresh creation stamp for a new animator.
    uint64_t NextCreationOrder() { return ++creationCounter_; }

private:
    struct Entry {
        Animator* animator;
        Handle handle;
    };
    std::vector<Animator*> animators_;  // sorted by creation stamp
    std::vector<Entry> snapshot_;       // reused every frame: handlers may add or remove
    uint64_t creationCounter_ = 0;
};

}  // namespace platform
