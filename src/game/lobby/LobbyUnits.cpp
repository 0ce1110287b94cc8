#include "game/lobby/LobbyUnits.h"

#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"

namespace game {

namespace {
const bool kRegistered = platform::World::RegisterSceneBuilder("lobbyUnits", &BuildLobbyUnits);
}  // namespace

void LobbyUnit::Validate(const platform::RecordChecks& need) const {
    need(!templateName.empty(), "template", "a template name");
    need(platform::Assets::Get().Load(templateName) != nullptr, "template",
         "the name of a template (\"" + templateName + "\" not found)");
}

void LobbyGroup::Validate(const platform::RecordChecks& need) const {
    need(!group.empty(), "group", "the name of a scene object");
}

void BuildLobbyUnits(platform::World& world, const platform::Json& record, const std::string& file,
                     const std::string& where) {
    (void)kRegistered;
    const platform::ReadContext at{file, where};
    LobbyUnitsRecord r;
    platform::FieldsOf<LobbyUnitsRecord>().ReadObject(r, record, at, {"type"});
    // Every group is found before any unit stands, so a bad record makes nothing.
    std::vector<platform::GameObject*> parents;
    for (size_t g = 0; g < r.groups.size(); ++g) {
        platform::GameObject* parent = world.Find(r.groups[g].group);
        if (!parent)
            at.Field("groups").Item(g).Field("group").Fail("the name of a scene object (\"" +
                                                           r.groups[g].group + "\" not found)");
        parents.push_back(parent);
    }
    for (size_t g = 0; g < r.groups.size(); ++g)
        for (const LobbyUnit& u : r.groups[g].units) {
            // Templates are stored inactive: the clone is woken at the root, as the pool does,
            // and only then hung under its group.
            platform::GameObject* o =
                world.Instantiate(*platform::Assets::Get().Load(u.templateName), u.position,
                                  platform::Quat::Euler(u.rotation));
            o->SetActive(true);
            o->transform().SetParent(&parents[g]->transform(), true);
        }
}

}  // namespace game
