/*
 * Builds and queries clip override tables. Both lookups treat a null mapping as no override, then
 * fall back: ClipFor to the state's own clip, Get to the base controller.
 */
#include "platform/anim/AnimatorOverrideController.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace platform {

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::CreateOn(
    const Animator& animator) {
    auto table = std::make_shared<AnimatorOverrideController>(animator.runtimeController());
    // Mappings are copied only when the current table has the same base, because keys name that
    // controller's clips and states; otherwise the new table starts empty.
    if (const auto& current = animator.overrides(); current && current->base == table->base)
        table->overrides = current->overrides;
    return table;
}

const AnimationClip* AnimatorOverrideController::ClipFor(const AnimatorState& state) const {
    if (state.clip) {
        auto it = overrides.find(state.clip->name);
        if (it != overrides.end() && it->second) return it->second;
    }
    auto it = overrides.find(state.name);
    if (it != overrides.end() && it->second) return it->second;
    return state.clip;
}

const AnimationClip* AnimatorOverrideController::Get(std::string_view key) const {
    auto it = overrides.find(key);
    if (it != overrides.end() && it->second) return it->second;
    if (!base) return nullptr;
    if (const AnimationClip* c = base->FindClip(key)) return c;
    // Only layer 0 is searched by state name, and an empty state there also gives nullptr.
    if (!base->layers.empty()) {
        int s = base->layers[0].FindState(key);
        if (s >= 0) return base->layers[0].states[s].clip;
    }
    return nullptr;
}

}  // namespace platform
