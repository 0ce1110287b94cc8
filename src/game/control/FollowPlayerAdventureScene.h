#pragma once
// The follow camera of a playing field: it looks down on the hero from a fixed angle (the
// camera's rotation is scene data and never changed here), standing 20 up and 15 behind
// (-z) the hero, its goal clamped to x and z limits, and glides there late in every frame at
// `speed` times delta time of the remaining way (within 0.5 units it sits on the goal).
//
// Limits: scene data (the arena keeps fixed ones); in an adventure run the fight start sets
// the room's limits (InRoom: x locked to the room, z relative to it) and the room's end the
// map's (InMap). All limits 0 pin the goal to (0, 20, 0).
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace platform {
class Node;
}

namespace game {

class FollowPlayerAdventureScene : public platform::Component {
public:
    ~FollowPlayerAdventureScene() override;

    static constexpr float kHeight = 20;
    static constexpr float kBack = 15;
    static constexpr float kSnap = 0.5f;
    static constexpr platform::Vec3 kInitOffset{0, 5, -3};

    float speed = 2;
    float z = 0;
    float zMin = 0;
    float zMax = 0;
    float x = 0;
    float xMin = 0;
    float xMax = 0;
    platform::Vec3 targetPos;
    platform::Node* trs = nullptr;

    /// Snaps the camera close to the hero (5 up, 3 behind); the follow pulls out from there.
    void Init();
    /// Room limits for the adventure's current room: x locked to the room, z within the
    /// scene manager's room limits around the room's centre. Nothing outside a run.
    void InRoom();
    /// The scene manager's map limits. Nothing outside a run.
    void InMap();
    /// Sets the limits directly (the room and map limits of a run go through these).
    void SetLimits(float xMinValue, float xMaxValue, float zMinValue, float zMaxValue);
    /// The goal for a hero standing at heroPos under the current limits.
    platform::Vec3 Goal(platform::Vec3 heroPos);
    /// One glide step of delta seconds towards goal.
    void Glide(platform::Vec3 goal, float delta);

    void Awake() override;
    void LateUpdate() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("speed", &FollowPlayerAdventureScene::speed)
            .Field("zMin", &FollowPlayerAdventureScene::zMin)
            .Field("zMax", &FollowPlayerAdventureScene::zMax)
            .Field("xMin", &FollowPlayerAdventureScene::xMin)
            .Field("xMax", &FollowPlayerAdventureScene::xMax);
    }
};

}  // namespace game
