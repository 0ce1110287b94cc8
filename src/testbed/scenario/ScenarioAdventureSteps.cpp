// Scenario steps of the adventure map: "areaLock" widens the blocking wall pieces of every
// wall-widening tool in the scene, as the window's F9 does.
#include <vector>

#include "game/adventure/AreaLock.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "testbed/scenario/ScenarioContext.h"
#include "testbed/scenario/ScenarioPlan.h"
#include "testbed/scenario/ScenarioSteps.h"

namespace game {
namespace {

using platform::Json;

void RunAreaLock(ScenarioContext& ctx, const Json&, const std::string&) {
    int tools = 0;
    // A snapshot: Try never creates objects, but the list is the world's own.
    const std::vector<platform::GameObject*> objects = ctx.world().objects();
    for (platform::GameObject* o : objects)
        if (auto* lock = o->GetComponent<AreaLock>()) {
            lock->Try();
            ++tools;
        }
    Json line = Json::object();
    line["areaLock"] = tools;
    ctx.Emit(line);
}

[[maybe_unused]] const bool kRegistered = ScenarioSteps::Register(
    "areaLock", {{}, [](ScenarioPlan&, const Json&, const std::string&) {}, RunAreaLock});

}  // namespace
}  // namespace game
