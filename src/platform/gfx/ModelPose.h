#pragma once
// Poses of primitive models: what an animator state looks like at a normalised time.
//
// A state name maps to a gait by substring, checked in this order (first match wins,
// ignoring case): "getUp", "death"/"die", "hit", "dash", "hold",
// "attack3", "attack2", "attack", "ultimate", "skill"/"guard", "cast", "passive", "item",
// "run"/"walk"/"move", "idle". Anything else is idle, so a new state never breaks the
// look. normalizedTime is the animator's: its fractional part is the phase of a looping
// state; one-shot states (attacks, hit, death, getting up) hold their last pose at 1
// and beyond.
//
// A pose turns each role about its pivot (ModelAsset) and shifts it; the model root turns
// about the point between its feet (death fall). Angles follow the world's convention: a
// positive turn about x takes +y towards +z, so an arm hanging down swings backwards.
#include <array>
#include <string_view>
#include <vector>

#include "platform/gfx/ModelAsset.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec3.h"

namespace platform {

enum class Gait : uint8_t {
    Idle,
    Run,
    Dash,
    Attack,
    Attack2,
    Attack3,
    Guard,
    Cast,
    Hold,
    Passive,
    Item,
    Hit,
    Death,
    GetUp
};

struct RolePose {
    Vec3 offset;  // world units, model space
    Vec3 euler;   // degrees about the role's pivot
};

struct Pose {
    RolePose root;
    std::array<RolePose, kPartRoleCount> roles{};
};

class ModelPose {
public:
    static Gait Classify(std::string_view stateName);
    static Pose Evaluate(Gait gait, float normalizedTime);
    static Pose Evaluate(std::string_view stateName, float normalizedTime) {
        return Evaluate(Classify(stateName), normalizedTime);
    }
    /// Model-space placement (rotation and translation, no size) of each part of the
    /// model in the pose; out is resized to the part count (no allocation once it has
    /// room). The part's size is applied by whoever draws it.
    static void PartPlacements(const ModelAsset& model, const Pose& pose, std::vector<Mat4>& out);
    /// Model-space placement of each role (parents applied).
    static void RoleMatrices(const ModelAsset& model, const Pose& pose,
                             std::array<Mat4, kPartRoleCount>& out);
};

}  // namespace platform
