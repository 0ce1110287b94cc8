#pragma once
// Scenes that show the game's models alone, for looking at them and for the draw-call
// figures: one model turned three quarters to the camera in a state of its animator
// (contact sheets), or a crowd of fifty monsters of every kind on the arena's floor among its
// walls and pillars, each in another state. Needs the default content.
#include <string>

namespace platform {
class World;
}

namespace render {

/// One model (a name in content/models, e.g. "monsters/OrcHead") framed by the camera,
/// looping state. False when there is no such model.
bool BuildModelShowcase(platform::World& world, const std::string& model, const std::string& state);
/// count monsters in rows on the arena's floor, every monster model in turn.
void BuildMonsterCrowd(platform::World& world, int count);

}  // namespace render
