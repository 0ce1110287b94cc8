// The follow cameras: the clamped goal, the glide and snap, the close start of Init, and the
// safe frame kept only where something draws.
#include <gtest/gtest.h>

#include "game/control/FollowPlayerAdventureScene.h"
#include "game/control/FollowPlayerVetircal.h"
#include "game/support/AiTestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"

using ai_test::AiTestWorld;
using platform::Vec3;

TEST(CameraFollow, GoalIsTwentyUpFifteenBackClampedToTheLimits) {
    AiTestWorld w;
    auto* cam =
        w.f.world().CreateObject("Main Camera")->AddComponent<game::FollowPlayerAdventureScene>();
    // A room centred at (30, 0, 40) with room limits -20 / -10: x locks to 30, z tops out at 30.
    cam->SetLimits(30, 30, 40 - 20, 40 - 10);
    EXPECT_EQ(cam->Goal({28, 0, 50}), Vec3(30, 20, 30));
    EXPECT_EQ(cam->Goal({28, 0, 30}), Vec3(30, 20, 20));  // 15 below the minimum
    cam->SetLimits(-10, 10, -30, 30);
    EXPECT_EQ(cam->Goal({4, 0, 6}), Vec3(4, 20, -9));
    cam->SetLimits(0, 0, 0, 0);  // nothing set yet: pinned
    EXPECT_EQ(cam->Goal({4, 0, 6}), Vec3(0, 20, 0));

    auto* lobby =
        w.f.world().CreateObject("Lobby Camera")->AddComponent<game::FollowPlayerVetircal>();
    // The lobby camera needs no SetLimits: x stays at 0 and z is held between -17 and -1. From z
    // 20 the offset gives 5, cut to -1.
    EXPECT_EQ(lobby->Goal({3, 0, 20}), Vec3(0, 20, -1));
    EXPECT_EQ(lobby->Goal({3, 0, -10}), Vec3(0, 20, -17));
}

TEST(CameraFollow, GlidesATwiceDeltaShareOfTheWayAndSnapsWithinHalfAUnit) {
    AiTestWorld w;
    auto* cam =
        w.f.world().CreateObject("Main Camera")->AddComponent<game::FollowPlayerAdventureScene>();
    cam->trs->SetPosition({0, 20, 0.4f});
    cam->Glide({0, 20, 0}, 0.1f);
    EXPECT_EQ(cam->trs->position(), Vec3(0, 20, 0));
    // Beyond the snap distance of 0.5 the camera covers 2 * 0.1 = 0.2 of the gap, so 0.6 shrinks
    // to 0.48.
    cam->trs->SetPosition({0, 20, 0.6f});
    cam->Glide({0, 20, 0}, 0.1f);
    EXPECT_NEAR(cam->trs->position().z, 0.6f * (1 - 2 * 0.1f), 1e-6f);
}

TEST(CameraFollow, InitStartsCloseToTheHeroAndTheFollowPullsOut) {
    AiTestWorld w;
    game::UnitBace* hero = w.Unit({2, 0, 8}, w.Friends());
    w.pm->SetHero(hero);
    auto* cam =
        w.f.world().CreateObject("Main Camera")->AddComponent<game::FollowPlayerAdventureScene>();
    cam->SetLimits(-50, 50, -50, 50);
    cam->Init();
    EXPECT_EQ(cam->trs->position(), Vec3(2, 5, 5));
    w.Step(0.5f);
    const Vec3 p = cam->trs->position();
    EXPECT_GT(p.y, 5);
    EXPECT_LT(p.z, 5);
    w.Step(10);
    // The goal is 8 - 15 = -7 on z. Exact equality depends on the final snap, because a glide by
    // shares alone only comes closer and closer.
    EXPECT_EQ(cam->trs->position(), Vec3(2, 20, -7));
}

TEST(CameraFollow, OnlyADrawnWorldIsFramedTheHeadlessOneKeepsThePlainFollow) {
    // x pinned to 0 and the hero 30 to the side: the limits alone leave it off the screen.
    for (const bool drawn : {true, false}) {
        AiTestWorld w;
        w.f.world().SetDrawn(drawn);
        game::UnitBace* hero = w.Unit({30, 0, 0}, w.Friends());
        w.pm->SetHero(hero);
        platform::GameObject* o = w.f.world().CreateObject("Main Camera");
        o->transform().SetEulerAngles({53, 0, 0});
        o->AddComponent<platform::Camera>()->fieldOfView = 40;
        auto* cam = o->AddComponent<game::FollowPlayerAdventureScene>();
        cam->SetLimits(0, 0, -50, 50);
        w.Step(5);
        if (drawn)
            EXPECT_GT(cam->trs->position().x, 10) << "the frame brings the hero into view";
        else
            EXPECT_EQ(cam->trs->position(), Vec3(0, 20, -15)) << "the goal the limits give";
    }
}
