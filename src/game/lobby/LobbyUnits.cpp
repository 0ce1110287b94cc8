/*
 * Turns the "groups" array of a scene file into standing units: the scene object of each group is
 * looked up by name, then each listed template is loaded, cloned, activated and hung under it.
 * Entries are checked as they are reached, not up front, so an error in a later entry is thrown
 * when earlier units already stand in the world. The group objects must exist before the builder
 * runs, because it finds them and does not create them. Errors carry a path such as
 * builders[lobbyUnits].groups[0].units[2].template.
 */
#include "game/lobby/LobbyUnits.h"

#include <string>

#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace game {

namespace {

// Registration is a side effect of initialising this constant; the string must equal the "type"
// used in scene files.
const bool kRegistered = platform::World::RegisterSceneBuilder("lobbyUnits", &BuildLobbyUnits);

// An absent key gives a default Vec3, but a key that is present must hold exactly three numbers:
// "rotation": [0, 180] throws and names the field.
platform::Vec3 ReadVec3(const platform::Json& e, const char* key, const std::string& file,
                        const std::string& where) {
    if (!e.contains(key)) return {};
    const platform::Json& v = e[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number())
        throw platform::ContentError(file, where + "." + key, "three numbers [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace

void BuildLobbyUnits(platform::World& world, const platform::Json& data) {
    (void)kRegistered;
    // Used for error messages only; the data has already been parsed by the caller.
    const std::string file = "scenes/" + world.activeSceneName() + ".json";
    const std::string base = "builders[lobbyUnits]";
    if (!data.contains("groups") || !data["groups"].is_array())
        throw platform::ContentError(file, base + ".groups", "an array of groups");
    const platform::Json& groups = data["groups"];
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::string gw = base + ".groups[" + std::to_string(g) + "]";
        const platform::Json& grp = groups[g];
        if (!grp.is_object() || !grp.contains("group") || !grp["group"].is_string())
            throw platform::ContentError(file, gw + ".group", "the name of a scene object");
        const std::string groupName = grp["group"].get<std::string>();
        platform::GameObject* parent = world.Find(groupName);
        // The parent is resolved before the units are looked at, so a wrong group name fails even
        // when its list is empty.
        if (!parent)
            throw platform::ContentError(
                file, gw + ".group",
                "the name of a scene object (\"" + groupName + "\" not found)");
        if (!grp.contains("units") || !grp["units"].is_array())
            throw platform::ContentError(file, gw + ".units", "an array of units");
        const platform::Json& units = grp["units"];
        for (size_t i = 0; i < units.size(); ++i) {
            const std::string uw = gw + ".units[" + std::to_string(i) + "]";
            const platform::Json& u = units[i];
            if (!u.is_object() || !u.contains("template") || !u["template"].is_string())
                throw platform::ContentError(file, uw + ".template", "a template name");
            const std::string name = u["template"].get<std::string>();
            platform::GameObject* t = platform::Assets::Get().Load(name);
            if (!t)
                throw platform::ContentError(file, uw + ".template",
                                             "the name of a template (\"" + name + "\" not found)");
            // Both vectors are read before the clone is made, so a malformed one throws without
            // leaving a half-placed unit behind.
            const platform::Vec3 pos = ReadVec3(u, "position", file, uw);
            const platform::Vec3 rot = ReadVec3(u, "rotation", file, uw);
            // Templates are stored inactive: the clone is woken at the root, as the pool does,
            // and only then hung under its group.
            platform::GameObject* o = world.Instantiate(*t, pos, platform::Quat::Euler(rot));
            o->SetActive(true);
            o->transform().SetParent(&parent->transform(), true);
        }
    }
}

}  // namespace game
