/*
 * Plays the animator controllers and override tables of an asset store, each in a throwaway world.
 * DriveAnimators passes Drive either a controller or a table, with null for the other, and Drive
 * hangs it on a new Animator and steps 60 frames. The assets are only borrowed, so the store must
 * keep them until the call returns.
 */
#include "AnimatorDrive.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace fuzz {

namespace {
void Drive(const platform::AnimatorController* controller,
           const platform::AnimatorOverrideController* table) {
    using platform::AnimatorParameterType;
    platform::World world;
    platform::GameObject* o = world.CreateObject("actor");
    auto* anim = o->AddComponent<platform::Animator>();
    anim->controller = controller;
    // Content tables live as long as the store: shared without ownership.
    if (table)
        anim->SetOverrides(std::shared_ptr<const platform::AnimatorOverrideController>(
            table, [](const platform::AnimatorOverrideController*) {}));
    // With a table the controller argument is null, so the parameters and layers to drive are read
    // from what the animator resolves.
    const platform::AnimatorController* c = anim->runtimeController();
    if (!c) return;
    for (int frame = 0; frame < 60; ++frame) {
        // Parameters change a third of a second in; states are forced at frame 30, which leaves 20
        // steps for the changes to act first.
        if (frame == 10)
            for (const auto& p : c->parameters) switch (p.type) {
                    case AnimatorParameterType::Bool: anim->SetBool(p.name, true); break;
                    case AnimatorParameterType::Float: anim->SetFloat(p.name, 0.75f); break;
                    case AnimatorParameterType::Trigger: anim->SetTrigger(p.name); break;
                }
        if (frame == 30)
            for (size_t l = 0; l < c->layers.size(); ++l)
                for (const auto& s : c->layers[l].states)
                    anim->Play(s.name, static_cast<int>(l), 0.5f);
        world.Step(1.0f / 30.0f);
    }
}
}  // namespace

void DriveAnimators(const platform::Assets& assets) {
    for (const auto* c : assets.All<platform::AnimatorController>()) Drive(c, nullptr);
    for (const auto* t : assets.All<platform::AnimatorOverrideController>()) Drive(nullptr, t);
}

}  // namespace fuzz
