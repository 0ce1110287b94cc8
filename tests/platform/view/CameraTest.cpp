/*
 * Checks the matrix maths and the camera that relies on it, from plain inverses up to turning
 * screen points back into world points. Expected values come either from simple geometry or from a
 * second route through the same maths, such as projecting a point and then undoing it. The camera
 * tests share a fixture with a 1280 x 720 screen and one tagged camera, which stays at the origin
 * facing +z unless a test moves it.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/math/Mat4.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Compares axis by axis, so a failure shows which coordinate is off.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraFixture : ::testing::Test {
    testing_support::TestWorld tw;
    Camera* cam = nullptr;
    void SetUp() override {
        Screen::SetSize(1280, 720);
        GameObject* o = tw.world.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        cam = o->AddComponent<Camera>();
        // Set explicitly because the top-edge check below uses half of this angle, 30 degrees.
        cam->fieldOfView = 60;
    }
};

}  // namespace

TEST(Mat4, InverseUndoesTransformsAndProjections) {
    Mat4 trs = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 3, 4});
    Mat4 proj = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    // The last matrix is a full view-projection, the product a camera needs when it turns screen
    // points back into rays.
    for (const Mat4& m : {trs, proj, proj * Mat4::View({3, 4, 5}, Quat::Euler(40, 0, 0))}) {
        Mat4 i;
        ASSERT_TRUE(m.Inverse(i));
        Mat4 p = m * i;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(p.At(r, c), r == c ? 1 : 0, 1e-4f);
    }
    // A zero scale on y flattens space, so no inverse exists and Inverse must report that through
    // its return value.
    Mat4 singular = Mat4::Scale({1, 0, 1}), out;
    EXPECT_FALSE(singular.Inverse(out));
}

TEST(Mat4, TrsMatchesNodeConventionAndViewIsItsInverse) {
    Quat q = Quat::Euler(30, 45, 10);
    Vec3 p{1, -2, 5};
    Mat4 trs = Mat4::TRS(p, q, {1, 1, 1});
    Vec3 local{0.5f, 2, -3};
    // With unit scale, the matrix must rotate first and then translate, just as p + q * local
    // does.
    ExpectNear(trs.MultiplyPoint3x4(local), p + q * local);
    ExpectNear(Mat4::View(p, q).MultiplyPoint3x4(p + q * local), local);
    // Looking along +z from the origin is the identity view, so the point comes back unchanged.
    ExpectNear(Mat4::LookAt({0, 0, 0}, {0, 0, 10}).MultiplyPoint3x4({1, 2, 3}), {1, 2, 3});
    // Looking down +x: a point ahead is at +z in view space, world -z is to the right.
    ExpectNear(Mat4::LookAt({0, 0, 0}, {10, 0, 0}).MultiplyPoint3x4({5, 0, -1}), {1, 0, 5});
}

TEST(Mat4, PerspectiveMapsTheDepthRangeToOpenGlClipSpace) {
    Mat4 p = Mat4::Perspective(90, 2, 1, 100);
    // Depth is not spread evenly between the planes: with near 1 and far 100, depth 10 already
    // lands at about 0.82. The edge check below therefore takes its z from the matrix and tests
    // only x and y.
    ExpectNear(p.TransformPoint({0, 0, 1}), {0, 0, -1});
    ExpectNear(p.TransformPoint({0, 0, 100}), {0, 0, 1});
    // 90 degrees: at depth 10 the top edge is y = 10, the right edge x = 20 (aspect 2).
    ExpectNear(p.TransformPoint({20, 10, 10}), {1, 1, p.TransformPoint({0, 0, 10}).z});
    Vec4 clip = p * Vec4{0, 0, 7, 1};
    EXPECT_FLOAT_EQ(clip.w, 7);  // w is the view depth
}

TEST_F(CameraFixture, WorldPointsProjectToScreenAndBack) {
    cam->transform().SetPosition({0, 20, -15});
    cam->transform().SetEulerAngles({50, 0, 0});
    Vec3 hero{0, 0, 0};
    Vec3 sp = cam->WorldToScreenPoint(hero);
    // Screen z is the distance along the forward axis, not the straight-line distance to the eye,
    // which is 25 here.
    EXPECT_NEAR(sp.z, Vec3::Dot(hero - cam->transform().position(), cam->transform().forward()),
                1e-3f);
    Vec3 vp = cam->WorldToViewportPoint(hero);
    EXPECT_NEAR(vp.x * 1280, sp.x, 1e-2f);
    EXPECT_NEAR(vp.y * 720, sp.y, 1e-2f);

    // The point on the forward axis is at the centre; right and up move right and up.
    Vec3 ahead = cam->transform().position() + cam->transform().forward() * 10;
    // Half of 1280 x 720 gives the centre, and z keeps the depth of 10.
    ExpectNear(cam->WorldToScreenPoint(ahead), {640, 360, 10});
    Vec3 r = cam->WorldToScreenPoint(ahead + cam->transform().right());
    Vec3 u = cam->WorldToScreenPoint(ahead + cam->transform().up());
    EXPECT_GT(r.x, 640);
    EXPECT_NEAR(r.y, 360, 1e-2f);
    EXPECT_GT(u.y, 360);
    // Vertical field of view: the top edge at depth 10 is tan(30 deg) * 10 above the axis.
    Vec3 top =
        cam->WorldToViewportPoint(ahead + cam->transform().up() * (std::tan(30 * kDeg2Rad) * 10));
    EXPECT_NEAR(top.y, 1, 1e-4f);

    for (Vec3 w : {Vec3{3, 1, 2}, Vec3{-4, 0, 8}, hero}) {
        Vec3 s = cam->WorldToScreenPoint(w);
        // The way back needs the depth in s.z, since x and y alone only fix a ray.
        ExpectNear(cam->ScreenToWorldPoint(s), w);
        Ray ray = cam->ScreenPointToRay({s.x, s.y});
        // Unit length matters below: only then is the dot product the distance to pass to
        // GetPoint.
        EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
        Vec3 toPoint = w - ray.origin;
        float along = Vec3::Dot(toPoint, ray.direction);
        ExpectNear(ray.GetPoint(along), w, 2e-3f);
        // Rays start on the near plane rather than at the eye.
        EXPECT_NEAR(Vec3::Dot(ray.origin - cam->transform().position(), cam->transform().forward()),
                    cam->nearClipPlane, 1e-4f);
    }
}

TEST_F(CameraFixture, PointsBehindHaveNegativeDepth) {
    // The negative sign is how a caller can tell that a point lies behind the camera, whatever its
    // x and y say.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0);
    Vec3 s = cam->WorldToScreenPoint({0, 0, 0});  // at the eye: finite numbers
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(CameraFixture, MatricesForTheRendererAgreeWithProjection) {
    cam->transform().SetPosition({2, 5, -7});
    cam->transform().SetEulerAngles({20, 30, 0});
    Vec3 w{1, 1, 3};
    // The view matrix applies first, then the projection. The result runs from -1 to 1, so (v + 1)
    // / 2 turns it into the viewport's 0 to 1; 0 becomes 0.5.
    Vec3 ndc = (cam->ProjectionMatrix(Camera::aspect()) * cam->ViewMatrix()).TransformPoint(w);
    Vec3 vp = cam->WorldToViewportPoint(w);
    EXPECT_NEAR((ndc.x + 1) / 2, vp.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1) / 2, vp.y, 1e-4f);
}

TEST_F(CameraFixture, MainIsTheFirstEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::main(), cam);
    GameObject* other = tw.world.CreateObject("other");
    Camera* plain = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    // main() does not fall back to an untagged camera, whereas current() does.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::current(), plain);
    // A tag set after the camera was enabled still counts.
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), plain);
    cam->SetEnabled(true);
    EXPECT_EQ(Camera::main(), plain);  // enabled again later, so second
    tw.world.Destroy(other);
    tw.Frames(1);
    EXPECT_EQ(Camera::main(), cam);
    // Deactivating the object takes its camera out just as disabling the component does, and with
    // none left current() is null.
    cam->gameObject().SetActive(false);
    EXPECT_EQ(Camera::current(), nullptr);
}

TEST(Screen, SizeStaysPositive) {
    // Zero and negative sizes are raised to 1, which keeps width over height a valid division.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::SetSize(1280, 720);
}
