/*
 * Checks how a state name and a time become the placement of every part of a model. Classify turns
 * the name into a gait, Evaluate turns name and time into a Pose, and PartPlacements applies the
 * Pose to the model and fills one matrix per part. The tests follow points on the parts, such as a
 * hand, a foot or the sword tip, through those matrices and compare positions at chosen times,
 * mostly with loose limits so that the motion can be tuned.
 */
#include <gtest/gtest.h>

#include "platform/gfx/ModelAsset.h"
#include "platform/gfx/ModelPose.h"

using namespace platform;

namespace {

// A standing figure: body, head, both arms hanging from the shoulders, both legs, and a
// sword held in the right hand pointing forward.
class PoseTest : public ::testing::Test {
protected:
    // Part order matters, because the tests use fixed indices: 1 head, 2 left arm, 3 right arm, 4
    // left leg, 5 right leg, 6 weapon.
    void SetUp() override {
        model = ModelAsset::FromJson(Json::parse(R"({"parts": [
            {"shape": "box", "role": "body", "size": [0.5, 0.6, 0.3], "offset": [0, 1.1, 0]},
            {"shape": "sphere", "role": "head", "size": [0.3, 0.3, 0.3], "offset": [0, 1.6, 0]},
            {"shape": "box", "role": "armL", "size": [0.1, 0.6, 0.1], "offset": [-0.3, 1.1, 0]},
            {"shape": "box", "role": "armR", "size": [0.1, 0.6, 0.1], "offset": [0.3, 1.1, 0]},
            {"shape": "box", "role": "legL", "size": [0.15, 0.8, 0.15], "offset": [-0.12, 0.4, 0]},
            {"shape": "box", "role": "legR", "size": [0.15, 0.8, 0.15], "offset": [0.12, 0.4, 0]},
            {"shape": "box", "role": "weapon", "size": [0.05, 0.05, 0.8], "offset": [0.3, 0.8, 0.4],
             "pivot": [0.3, 0.8, 0.0]}
        ]})"),
                                     "m", "m");
    }
    // World point of a part-local point in a pose.
    Vec3 Point(const Pose& pose, size_t part, Vec3 local) {
        // The shared vector is refilled on each call, so a matrix from one pose must not be kept
        // across the next; the returned point is a value and may be.
        ModelPose::PartPlacements(*model, pose, placements);
        return placements[part].MultiplyPoint3x4(local);
    }
    // The arm is 0.6 long, so its lower end is 0.3 below its centre. At rest that is (0.3, 0.8,
    // 0), exactly the weapon's pivot.
    Vec3 Hand(const Pose& p) { return Point(p, 3, {0, -0.3f, 0}); }
    // Half the sword's length ahead of its centre, which puts the tip at z 0.8 at rest.
    Vec3 SwordTip(const Pose& p) { return Point(p, 6, {0, 0, 0.4f}); }
    std::unique_ptr<ModelAsset> model;
    std::vector<Mat4> placements;
};

}  // namespace

TEST(ModelPoseClassify, StateNamesMapToGaitsUnknownIsIdle) {
    struct Case {
        const char* state;
        Gait gait;
    };
    // The last rows show that matching ignores case and finds a state inside a longer name:
    // "KnightAttack2" is Attack2. Order of matching matters too, since "ultimateHold" must be Hold
    // although "ultimate" alone is Cast.
    const Case cases[] = {
        {"idle", Gait::Idle},
        {"run", Gait::Run},
        {"walk", Gait::Run},
        {"attack", Gait::Attack},
        {"attack2", Gait::Attack2},
        {"attack3", Gait::Attack3},
        {"skill", Gait::Guard},
        {"ultimate", Gait::Cast},
        {"passive", Gait::Passive},
        {"item", Gait::Item},
        {"hit", Gait::Hit},
        {"death", Gait::Death},
        {"die", Gait::Death},
        {"dash", Gait::Dash},
        {"hold", Gait::Hold},
        {"getUp", Gait::GetUp},
        {"ultimateHold", Gait::Hold},
        {"dance", Gait::Idle},
        {"Run", Gait::Run},
        {"KnightAttack2", Gait::Attack2},
        {"", Gait::Idle},
    };
    for (const Case& c : cases) EXPECT_EQ(ModelPose::Classify(c.state), c.gait) << c.state;
}

TEST_F(PoseTest, RestPoseKeepsPartsWhereTheModelPutsThem) {
    Pose rest;  // all zero
    ModelPose::PartPlacements(*model, rest, placements);
    ASSERT_EQ(placements.size(), model->parts.size());
    for (size_t i = 0; i < model->parts.size(); ++i) {
        // A part's local origin is its centre, so in the rest pose it must land on the part's
        // offset.
        Vec3 c = placements[i].MultiplyPoint3x4({0, 0, 0});
        EXPECT_NEAR(Vec3::Distance(c, model->parts[i].offset), 0.0f, 1e-5f) << i;
    }
}

TEST_F(PoseTest, AttackRaisesTheSwordThenStrikesForwardAndRecovers) {
    // Time is a fraction of the clip here: 0 and 1 are its ends, and both must give the same sword
    // position so that the attack leads back without a jump.
    Vec3 rest = SwordTip(ModelPose::Evaluate("attack", 0.0f));
    Vec3 windUp = SwordTip(ModelPose::Evaluate("attack", 0.35f));
    Vec3 strike = SwordTip(ModelPose::Evaluate("attack", 0.55f));
    Vec3 after = SwordTip(ModelPose::Evaluate("attack", 1.0f));
    EXPECT_GT(windUp.y, rest.y + 0.5f);    // raised over the head
    EXPECT_GT(strike.z, windUp.z + 0.3f);  // comes down in front
    EXPECT_LT(strike.y, windUp.y - 0.5f);
    EXPECT_NEAR(Vec3::Distance(after, rest), 0.0f, 1e-3f);
    // The sword rides on the hand: it keeps its distance from the hand whatever the swing.
    for (float t : {0.0f, 0.2f, 0.4f, 0.6f}) {
        Pose p = ModelPose::Evaluate("attack", t);
        // An empty Pose gives the rest distance, 0.8 from hand to tip; a sword that turned about
        // its own centre instead of the hand would change it.
        EXPECT_NEAR(Vec3::Distance(Hand(p), SwordTip(p)), Vec3::Distance(Hand({}), SwordTip({})),
                    1e-4f);
    }
}

TEST_F(PoseTest, RunSwingsTheLegsInOppositePhase) {
    // The lower end of a 0.8 long leg, at floor height when at rest.
    auto foot = [&](const Pose& p, size_t leg) { return Point(p, leg, {0, -0.4f, 0}); };
    Pose q = ModelPose::Evaluate("run", 0.25f);
    EXPECT_GT(foot(q, 4).z, 0.2f);   // left foot ahead
    EXPECT_LT(foot(q, 5).z, -0.2f);  // right foot behind
    Pose h = ModelPose::Evaluate("run", 0.75f);
    EXPECT_LT(foot(h, 4).z, -0.2f);
    EXPECT_GT(foot(h, 5).z, 0.2f);
    // Looping: a whole number of loops later it is the same pose.
    Pose again = ModelPose::Evaluate("run", 3.25f);
    // 3.25 is three full loops plus 0.25, so the left foot must be back where it was in the first
    // pose.
    EXPECT_NEAR(Vec3::Distance(foot(again, 4), foot(q, 4)), 0.0f, 1e-4f);
}

TEST_F(PoseTest, DeathLaysTheFigureDownAndGetUpStandsItUp) {
    Vec3 headUp = Point(ModelPose::Evaluate("idle", 0.0f), 1, {});
    // The two ends of time differ by state: death holds its last pose past 1, while the run above
    // wraps round.
    Vec3 headDown = Point(ModelPose::Evaluate("death", 1.0f), 1, {});
    Vec3 beyond = Point(ModelPose::Evaluate("death", 3.0f), 1, {});  // one-shot: holds
    EXPECT_GT(headUp.y, 1.5f);
    EXPECT_LT(headDown.y, 0.4f);
    EXPECT_NEAR(Vec3::Distance(headDown, beyond), 0.0f, 1e-5f);
    EXPECT_LT(Point(ModelPose::Evaluate("getUp", 0.0f), 1, {}).y, 0.4f);
    EXPECT_NEAR(Point(ModelPose::Evaluate("getUp", 1.0f), 1, {}).y, headUp.y, 0.05f);
}

TEST_F(PoseTest, CastRaisesBothHandsAboveTheHead) {
    Pose p = ModelPose::Evaluate("ultimate", 0.5f);
    // The hand hangs at 0.8 at rest and the head's centre is at 1.6, so each hand must rise by
    // more than 0.8.
    EXPECT_GT(Hand(p).y, 1.6f);
    EXPECT_GT(Point(p, 2, {0, -0.3f, 0}).y, 1.6f);
}
