#include "testbed/scenario/ScenarioRegistry.h"

#include "testbed/scenario/ScenarioConditions.h"
#include "testbed/scenario/ScenarioSteps.h"

namespace game {

template <class Kind>
std::map<std::string, Kind, std::less<>>& ScenarioRegistry<Kind>::Table() {
    static std::map<std::string, Kind, std::less<>> table;
    return table;
}

template <class Kind>
bool ScenarioRegistry<Kind>::Register(const std::string& name, Kind kind) {
    Table()[name] = std::move(kind);
    return true;
}

template <class Kind>
const Kind* ScenarioRegistry<Kind>::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

template <class Kind>
std::vector<std::string> ScenarioRegistry<Kind>::Kinds() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.first);
    return names;
}

// One table per kind, in this file only.
template class ScenarioRegistry<ScenarioStepKind>;
template class ScenarioRegistry<ScenarioConditionKind>;

}  // namespace game
