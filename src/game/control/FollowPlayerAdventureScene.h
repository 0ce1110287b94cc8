#pragma once
// The follow camera of a playing field: it looks down on the hero from a fixed angle (the
// camera's rotation is scene data and never changed here), standing 20 up and 15 behind
// (-z) the hero, its goal clamped to x and z limits, and glides there late in every frame at
// `speed` times delta time of the remaining way (within 0.5 units it sits on the goal).
//
// Limits: scene data (the arena keeps fixed ones); in an adventure run the fight start sets
// the room's limits (InRoom: x locked to the room, z relative to it) and the room's end the
// map's (InMap). All limits 0 pin the goal to (0, 20, 0).
//
// Framing, for screens the limits alone do not fit:
// - the goal aims a little ahead of the hero (`lead` seconds of its walk) and towards its
//   target (`targetPull` of the way, targets within `targetReach`);
// - a screen whose horizontal view is narrower than `minHorizontalFov` degrees (portrait)
//   widens the vertical field of view until it is not, and where the view is then still
//   narrower than a room (`roomHalfWidth` either side of its centre), the room lock on x
//   gives way to following the hero's x within the room;
// - the hero's body (its capsule, feet to head) and its bar stay inside the safe frame (the
//   screen less the HUD elements named in `keepClear` and the safe-area inset, see
//   SafeFrame) with `frameMargin` of the screen's shorter side to spare: the goal is moved
//   until they are, and after the glide the camera itself, so a dash never carries the hero
//   under a button. The limits hold wherever the frame allows.
//   Only a drawn world (World::drawn) is framed: headless runs keep the plain follow.
// - big hits shake the view (HitFeel's offset, added after the follow and taken off again
//   before the next one, so it never drifts the camera).
#include <string>
#include <vector>

#include "game/control/SafeFrame.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace platform {
class Camera;
class Node;
}  // namespace platform

namespace game {

class UnitBace;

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

    // Framing (see above); content sets them, the defaults leave the follow as it was.
    float lead = 0;              // seconds of the hero's walk the goal looks ahead
    float targetPull = 0;        // 0..1 of the way from the hero to its target
    float targetReach = 12;      // world units: farther targets do not pull
    float minHorizontalFov = 0;  // degrees; 0 keeps the scene's field of view
    float roomHalfWidth = 0;     // world units; 0 keeps x locked to the room
    float frameMargin = 0.02f;   // share of the screen's shorter side
    std::vector<std::string> keepClear;

    /// The hero's points the frame must hold: feet and head of its capsule, each side of
    /// it, and the top of its bar. Writes count points to out (at most kFramePoints).
    static constexpr int kFramePoints = 6;
    static int FramePoints(const UnitBace& hero, platform::Vec3* out);
    /// The safe frame of the current screen for this camera's keepClear (pixels).
    platform::Rect SafeRect();
    /// How far camera would have to move on the ground (x, z) for points to fit inside
    /// frame shrunk by margin pixels; zero when they fit. Does not move the camera.
    static platform::Vec3 FitShift(const platform::Camera& camera, const platform::Vec3* points,
                                   int count, platform::Rect frame, float margin);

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
            .Field("xMax", &FollowPlayerAdventureScene::xMax)
            .Field("lead", &FollowPlayerAdventureScene::lead)
            .Field("targetPull", &FollowPlayerAdventureScene::targetPull)
            .Field("targetReach", &FollowPlayerAdventureScene::targetReach)
            .Field("minHorizontalFov", &FollowPlayerAdventureScene::minHorizontalFov)
            .Field("roomHalfWidth", &FollowPlayerAdventureScene::roomHalfWidth)
            .Field("frameMargin", &FollowPlayerAdventureScene::frameMargin)
            .Field("keepClear", &FollowPlayerAdventureScene::keepClear);
    }

private:
    /// The field of view for the current screen shape (sets the camera's).
    void FitFieldOfView();
    /// Moves the camera (at most a few passes) until the hero's points fit the frame.
    void KeepInFrame(const UnitBace& hero, platform::Rect frame, float margin);

    platform::Camera* camera_ = nullptr;
    float baseFov_ = 0;
    bool roomLocked_ = false;  // x limits come from InRoom (a room's centre)
    float roomX_ = 0;
    platform::Vec3 lastHero_;
    platform::Vec3 heroVelocity_;
    bool haveLast_ = false;
    SafeFrame frame_;
    platform::Vec3 shaken_;  // the shake offset applied last frame
};

}  // namespace game
