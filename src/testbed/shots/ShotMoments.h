#pragma once
// Moments of a window run worth a screenshot that no fixed game time can name: a window run
// and a headless run of the same seed part ways (the window's hit-stops hand the game frames
// of no time), so "the end screen" is looked for on screen rather than guessed from a clock.
//
//   end         the end-of-run screen is showing
//   grass-crit  a critical hit's number is on screen with a grass patch's blades behind it
//               (faded, when a unit stands in the patch)
//
// Each moment is a test of the world as it stands after a frame; the window shoots a few
// frames after it first holds (ShotMoment::delayFrames), so the screen has settled.
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class World;
}

namespace testbed {

struct ShotMoment {
    std::function<bool()> holds;  // empty: no moment of that name
    int delayFrames = 0;          // frames between the first frame it holds and the shot
};

/// The moment called name in world, or an empty one for a name not listed above.
ShotMoment FindShotMoment(std::string_view name, platform::World& world);

/// Whether FindShotMoment knows name.
bool IsShotMoment(std::string_view name);
/// The names FindShotMoment knows, comma-separated (for messages).
std::string ShotMomentNames();

/// True while the end-of-run screen is shown.
bool EndScreenShowing();

/// True while a critical hit's number (one drawn larger than an ordinary hit's) is on screen
/// where a grass patch of world is drawn.
bool GrassCritShowing(platform::World& world);

}  // namespace testbed
