#pragma once
// Scene builder "lobbyUnits": stands units made from templates in the lobby's groups, so the
// scene file names each unit by its catalog template instead of repeating it.
//
//   {"type": "lobbyUnits", "groups": [
//       {"group": "HeroGroup", "units": [{"template": "RookieNight",
//                                         "position": [x, y, z], "rotation": [0, 180, 0]}]}]}
//
// Each unit is a clone of its template (keeping the template's name, by which the party
// manager finds the catalog entry), placed at its position and rotation (Euler degrees) and
// made a child of the scene object named by "group", in list order. A missing group object,
// an unknown template or a malformed entry is a content error naming the field.
#include "platform/content/Json.h"

namespace platform {
class World;
}

namespace game {

void BuildLobbyUnits(platform::World& world, const platform::Json& data);

}  // namespace game
