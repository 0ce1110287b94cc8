#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ModelRenderer.h"
#include "support/TestWorld.h"

using namespace platform;

// The pose comes from the animator on the unit's root even when the renderer sits on a
// child object; without one, poseState plays on game time.
TEST(ModelRendererPose, FollowsTheAnimatorAboveItElsePoseState) {
    auto controller =
        AnimatorController::Parse(Assets::Get(), Json::parse(R"({"name": "gfxPoseTest", "states": [
            {"name": "idle", "clip": {"length": 1, "loop": true}},
            {"name": "attack2", "clip": {"length": 0.5}}]})"),
                                  "test", "controllers[0]");
    testing_support::TestWorld tw;
    GameObject* unit = tw.world.CreateObject("unit");
    GameObject* body = tw.world.CreateObject("body");
    body->transform().SetParent(&unit->transform(), false);
    auto* r = body->AddComponent<ModelRenderer>();
    r->poseState = "run";
    r->poseLength = 0.5f;

    float t = 0;
    EXPECT_EQ(r->CurrentState(t), "run");  // no animator yet
    tw.Step(0.25f);
    r->CurrentState(t);
    EXPECT_NEAR(t, 0.5f, 0.05f);  // a quarter second of a half-second loop

    auto* anim = unit->AddComponent<Animator>();
    anim->controller = controller.get();
    anim->Play("attack2");
    tw.Step(0.25f);
    EXPECT_EQ(r->CurrentState(t), "attack2");
    EXPECT_NEAR(t, 0.5f, 0.1f);
    EXPECT_EQ(ModelPose::Classify(r->CurrentState(t)), Gait::Attack2);

    anim->SetEnabled(false);  // a disabled animator poses nothing
    EXPECT_EQ(r->CurrentState(t), "run");
}
