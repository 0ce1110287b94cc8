/*
 * Checks closest-point, overlap and ray queries against answers worked out by hand from the
 * shapes' sizes and places. None of the tests steps the world, so each query has to answer from
 * the colliders and transforms as they stand at the call. The overlap and ray tests share a
 * fixture of four colliders on two layers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"

using namespace platform;
using namespace physics_test;

namespace {

// The tolerance holds for each axis separately, not for the distance between the points.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(ClosestPoint, EachShapeWithRotationScaleAndCentre) {
    World world;
    // Box 2 x 1 x 4 at (10, 0, 0), turned 90 degrees about y: its long side now lies on x.
    GameObject* b = Make(world, "box", {10, 0, 0});
    // The quarter turn swaps the half sizes on x and z, giving (2, 0.5, 1), so the box spans x 8
    // to 12 and z -1 to 1.
    b->transform().SetEulerAngles({0, 90, 0});
    auto* box = AddBox(b, {2, 1, 4});
    // Sphere radius 0.5, centre offset (0, 1, 0), node scaled by 2: radius 1 at (0, 2, 0).
    GameObject* s = Make(world, "sphere", {0, 0, 0});
    s->transform().SetLocalScale({2, 2, 2});
    auto* sphere = AddSphere(s, 0.5f);
    sphere->center = {0, 1, 0};
    // Capsules of radius 0.5 and height 3 along each axis, at (0, 0, 20).
    struct CapCase {
        int axis;
        Vec3 query;
        Vec3 expected;
    };
    // Height includes both caps: 3 / 2 - 0.5 leaves a core segment reaching 1 either way from the
    // centre. For the first query its nearest point is (0, 1, 20), and adding the radius gives y =
    // 1.5. Directions 0, 1 and 2 are x, y and z.
    const CapCase caps[] = {
        {1, {0, 10, 20}, {0, 1.5f, 20}},       // beyond the top cap
        {1, {3, 0.5f, 20}, {0.5f, 0.5f, 20}},  // beside the cylinder
        {0, {10, 0, 20}, {1.5f, 0, 20}},
        {2, {0, 0, 10}, {0, 0, 18.5f}},
        {1, {0.1f, 0.2f, 20.1f}, {0.1f, 0.2f, 20.1f}},  // inside: the point itself
    };
    for (const CapCase& c : caps) {
        GameObject* o = Make(world, "cap", {0, 0, 20});
        auto* cap = o->AddComponent<CapsuleCollider>();
        cap->radius = 0.5f;
        cap->height = 3;
        cap->direction = c.axis;
        // Failures are reported at the lines inside ExpectNear, so the trace adds the capsule's
        // axis.
        SCOPED_TRACE(c.axis);
        ExpectNear(cap->ClosestPoint(c.query), c.expected);
    }
    ExpectNear(box->ClosestPoint({20, 0, 0}), {12, 0, 0});  // long side along x after the turn
    ExpectNear(box->ClosestPoint({10, 0, 5}), {10, 0, 1});
    ExpectNear(box->ClosestPoint({13, 3, 3}), {12, 0.5f, 1});  // a corner
    ExpectNear(box->ClosestPoint({10.5f, 0.1f, 0.2f}), {10.5f, 0.1f, 0.2f});
    ExpectNear(sphere->ClosestPoint({0, 2, -5}), {0, 2, -1});
    ExpectNear(sphere->WorldCenter(), {0, 2, 0});
    Bounds bb = box->bounds();
    ExpectNear(bb.extents, {2, 0.5f, 1});
}

// Seen from the origin, the surfaces of a and c begin 1.5 away on either side along x and b's face
// 2 away along z, while far starts at 29.5, beyond every overlap radius used here. Layer 8 holds
// the spheres, layer 9 the box.
struct QueryWorld : ::testing::Test {
    World world;
    Collider* onUnits = nullptr;
    Collider* onGrass = nullptr;
    Collider* trigger = nullptr;
    void SetUp() override {
        GameObject* a = Make(world, "a", {2, 0, 0});
        a->SetLayer(8);
        onUnits = AddSphere(a, 0.5f);
        GameObject* b = Make(world, "b", {0, 0, 2.5f});
        b->SetLayer(9);
        onGrass = AddBox(b, {1, 1, 1});  // near face at z = 2
        GameObject* c = Make(world, "c", {-2, 0, 0});
        c->SetLayer(8);
        trigger = AddSphere(c, 0.5f, true);
        GameObject* far = Make(world, "far", {30, 0, 0});
        far->SetLayer(8);
        AddSphere(far, 0.5f);
    }
};

TEST_F(QueryWorld, OverlapSphereFiltersByLayerMaskAndCountsTouching) {
    std::vector<Collider*> out;
    auto& ps = world.System<PhysicsSystem>();
    ps.OverlapSphere({0, 0, 0}, 2.0f, PhysicsSystem::kAllLayers, out);
    // Comparing vectors also checks the order, which here is the order the colliders were created
    // in.
    EXPECT_EQ(out, (std::vector<Collider*>{onUnits, onGrass, trigger}));  // b touches exactly
    out.clear();
    ps.OverlapSphere({0, 0, 0}, 2.0f, 1u << 8, out);
    EXPECT_EQ(out, (std::vector<Collider*>{onUnits, trigger}));
    out.clear();
    ps.OverlapSphere({0, 0, 0}, 2.0f, 1u << 9, out);
    EXPECT_EQ(out, (std::vector<Collider*>{onGrass}));
    out.clear();
    // A radius of 1.4 ends 0.1 short of the nearest spheres.
    ps.OverlapSphere({0, 0, 0}, 1.4f, PhysicsSystem::kAllLayers, out);
    EXPECT_TRUE(out.empty());
    // Disabled colliders and moved nodes are seen at once, without a step.
    onUnits->SetEnabled(false);
    trigger->transform().SetPosition({0, 0, -1});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.4f, 1u << 8), (std::vector<Collider*>{trigger}));
}

TEST_F(QueryWorld, RaycastFindsTheNearestColliderOnTheMask) {
    RaycastHit hit;
    auto& ps = world.System<PhysicsSystem>();
    ASSERT_TRUE(ps.Raycast({-10, 0, 0}, {1, 0, 0}, 100, PhysicsSystem::kAllLayers, hit));
    EXPECT_EQ(hit.collider, trigger);  // triggers are hit too
    // The ray starts at x = -10 and meets the sphere c at -2 - 0.5 = -2.5, hence 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    ExpectNear(hit.point, {-2.5f, 0, 0}, 1e-3f);
    // The direction need not have unit length.
    ASSERT_TRUE(ps.Raycast({-10, 0, 0}, {2, 0, 0}, 100, 1u << 8, hit));
    EXPECT_EQ(hit.collider, trigger);
    // A length of 7 ends before the first surface at 7.5.
    EXPECT_FALSE(ps.Raycast({-10, 0, 0}, {1, 0, 0}, 7.0f, PhysicsSystem::kAllLayers, hit));
    // The mask leaves out the spheres on the ray's line, and the box at z 2 to 3 lies beside it.
    EXPECT_FALSE(ps.Raycast({-10, 0, 0}, {1, 0, 0}, 100, 1u << 9, hit));
    ASSERT_TRUE(ps.Raycast({0, 10, 2.5f}, {0, -1, 0}, 100, 1u << 9, hit));
    EXPECT_EQ(hit.collider, onGrass);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ExpectNear(hit.normal, {0, 1, 0}, 1e-3f);
    // A zero direction is a miss, not an error.
    EXPECT_FALSE(ps.Raycast({0, 0, 0}, {0, 0, 0}, 100, PhysicsSystem::kAllLayers, hit));
}

}  // namespace
