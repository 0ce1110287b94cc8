/*
 * Fixes the conventions of the vector and quaternion code: which way a positive turn goes, the
 * order of Euler angles, and the results at zero or out-of-range input. Most checks rotate a known
 * vector and compare the result by component.
 */
#include <gtest/gtest.h>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

using namespace platform;

namespace {
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, PositiveTurnAboutYTakesForwardToRight) {
    ExpectVec(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectVec(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    ExpectVec(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
}

TEST(Math, EulerAppliesZThenXThenY) {
    Quat q = Quat::Euler(30, 40, 50);
    // In a quaternion product the rightmost factor acts first, so this turns about z, then x, then
    // y.
    Quat manual = Quat::AngleAxis(40, Vec3::Up()) * Quat::AngleAxis(30, Vec3::Right()) *
                  Quat::AngleAxis(50, Vec3::Forward());
    ExpectVec(q * Vec3(1, 2, 3), manual * Vec3(1, 2, 3));
    struct Case {
        Vec3 e;
    } cases[] = {{{30, 40, 50}}, {{0, 270, 0}}, {{350, 10, 0}}, {{0, 0, 180}}};
    for (auto& c : cases) {
        Vec3 back = Quat::Euler(c.e).EulerAngles();
        // Rotations are compared, not angles, because different angles can describe one rotation:
        // (0, 0, 180) equals (180, 180, 0).
        ExpectVec(Quat::Euler(back) * Vec3(1, 2, 3), Quat::Euler(c.e) * Vec3(1, 2, 3));
    }
    ExpectVec(Quat::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Math, LookRotationAnglesLerpMoveTowards) {
    ExpectVec(Quat::LookRotation({1, 0, 1}) * Vec3::Forward(), Vec3(1, 0, 1).Normalized());
    EXPECT_NEAR(Quat::LookRotation({1, 0, 0}).EulerAngles().y, 90, 1e-3f);
    // A zero vector has no direction, so the result must be the identity.
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
    EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {0, 0, 1}), 90, 1e-4f);
    EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {-1, 0, 0}), 180, 1e-3f);
    EXPECT_EQ(Vec3::Angle({0, 0, 0}, {1, 0, 0}), 0);
    ExpectVec(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
    // The factor 2 is clamped to 1, and below, a step of 3 stops at a target 1 away.
    ExpectVec(Vec3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), {10, 0, 0});
    ExpectVec(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectVec(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    EXPECT_NEAR(Vec3::Distance({1, 2, 3}, {4, 6, 3}), 5, 1e-5f);
}
