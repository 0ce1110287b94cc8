/*
 * Picks the material and the pose for drawing a model. The material is copied from the shared one
 * only when first written to, and the pose is computed afresh on each request from a state name
 * and a time. Enabling adds the component to the current world's GfxSystem, and disabling takes it
 * out again.
 */
#include "platform/gfx/ModelRenderer.h"

#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gfx/GfxSystem.h"

namespace platform {

RR_REGISTER_COMPONENT(ModelRenderer);

ModelRenderer::ModelRenderer() = default;
ModelRenderer::~ModelRenderer() = default;

Material& ModelRenderer::material() {
    if (!hasInstance_) {
        // After a reset the kept storage is overwritten, so changes made to the earlier instance
        // do not return.
        if (instance_)
            *instance_ = sharedMaterial;
        else
            instance_ = std::make_unique<Material>(sharedMaterial);
        hasInstance_ = true;
    }
    return *instance_;
}

std::string_view ModelRenderer::CurrentState(float& normalizedTime) const {
    if (const Animator* a = gameObject().GetComponentInParent<Animator>();
        a && a->isActiveAndEnabled() && a->controller) {
        normalizedTime = a->GetNormalizedTime(0);
        return a->CurrentStateName(0);
    }
    if (!poseState.empty()) {
        float len = poseLength > 0 ? poseLength : 1.0f;
        // With poseLength 2, a game time of 3 s gives 1.5: halfway through the second loop.
        normalizedTime = World::HasCurrent() ? static_cast<float>(Time::time() / len) : 0.0f;
        return poseState;
    }
    normalizedTime = 0;
    return "idle";
}

Pose ModelRenderer::CurrentPose() const {
    float t = 0;
    std::string_view state = CurrentState(t);
    return ModelPose::Evaluate(state, t);
}

void ModelRenderer::OnEnable() { World::Current().System<GfxSystem>().Add(this); }

void ModelRenderer::OnDisable() {
    if (auto* s = World::Current().FindSystem<GfxSystem>()) s->Remove(this);
}

}  // namespace platform
