#pragma once
// Scene builder "lobbyUnits": stands units made from templates in the lobby's groups, so the
// scene file names each unit by its catalog template instead of repeating it.
//
//   {"type": "lobbyUnits", "groups": [
//       {"group": "HeroGroup", "units": [{"template": "RookieNight",
//                                         "position": [x, y, z], "rotation": [0, 180, 0]}]}]}
//
// Each unit is a clone of its template (keeping the template's name, by which the party
// manager finds the catalog entry), placed at its position and rotation (Euler degrees,
// both [0, 0, 0] when left out) and made a child of the scene object named by "group", in
// list order. A missing group object, an unknown template or a malformed entry is a content
// error naming the field as the author wrote it ("builders[0].groups[1].units[2].template").
#include <string>
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/content/RecordChecks.h"
#include "platform/math/Vec3.h"

namespace platform {
class World;
}

namespace game {

struct LobbyUnit {
    std::string templateName;  // "template" in the record
    platform::Vec3 position;
    platform::Vec3 rotation;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("template", &LobbyUnit::templateName)
            .Field("position", &LobbyUnit::position)
            .Field("rotation", &LobbyUnit::rotation);
    }
    void Validate(const platform::RecordChecks& need) const;
};

struct LobbyGroup {
    std::string group;  // the scene object the units stand under
    std::vector<LobbyUnit> units;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("group", &LobbyGroup::group).Field("units", &LobbyGroup::units);
    }
    void Validate(const platform::RecordChecks& need) const;
};

struct LobbyUnitsRecord {
    std::vector<LobbyGroup> groups;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("groups", &LobbyUnitsRecord::groups);
    }
};

/// Reads the record at `where` in `file` and stands its units in `world`; ContentError on a
/// bad record, nothing made then.
void BuildLobbyUnits(platform::World& world, const platform::Json& record, const std::string& file,
                     const std::string& where);

}  // namespace game
