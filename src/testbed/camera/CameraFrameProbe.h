#pragma once
// Watches the adventure's follow camera over a seeded headless full-auto run at a given
// screen size, from the camera and the HUD layout alone (nothing is drawn): how many of the
// fight's frames keep the hero's whole body (its capsule, feet to head) and its bar inside
// the safe frame, and how many of the frames where the hero has a target show that target
// on screen.
#include <cstdint>

namespace testbed {

struct CameraFrameOptions {
    int width = 1280;
    int height = 720;
    uint64_t seed = 1;
    float maxSeconds = 900;  // game seconds; the run stops earlier when it ends
    int maxRooms = 8;        // stop once this many rooms are cleared
    float uiScale = 1;       // the player's UI scale setting during the run
};

struct CameraFrameResult {
    long fightFrames = 0;   // frames of a fight (run status battle) with a hero and a camera
    long heroInFrame = 0;   // of those, frames with the hero inside the safe frame
    long targetFrames = 0;  // of those, frames where the hero had a target
    long targetShown = 0;   // of those, frames with the target on screen
    int roomsCleared = 0;   // fights finished (the run's last one may be lost)
    double HeroPercent() const { return fightFrames ? 100.0 * heroInFrame / fightFrames : 0; }
    double TargetPercent() const { return targetFrames ? 100.0 * targetShown / targetFrames : 100; }
};

/// Plays the run at options' size (the process-wide screen size is set for the run and put
/// back after it). Throws ContentError on bad content.
CameraFrameResult ProbeCameraFrame(const CameraFrameOptions& options);

}  // namespace testbed
