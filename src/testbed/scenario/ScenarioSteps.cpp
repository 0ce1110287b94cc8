/*
 * Maps step kind names to their records in one process-wide table, used for both checking and
 * running.
 */
#include "testbed/scenario/ScenarioSteps.h"

#include <map>

namespace game {

namespace {
std::map<std::string, ScenarioStepKind, std::less<>>& Table() {
    // Built on first use, so registrations during static initialisation work in whatever order
    // they run.
    static std::map<std::string, ScenarioStepKind, std::less<>> t;
    return t;
}
}  // namespace

bool ScenarioSteps::Register(const std::string& kind, ScenarioStepKind k) {
    // Registering a kind again replaces its record.
    Table()[kind] = std::move(k);
    return true;
}

const ScenarioStepKind* ScenarioSteps::Find(std::string_view kind) {
    auto it = Table().find(kind);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ScenarioSteps::Kinds() {
    std::vector<std::string> k;
    for (auto& [n, v] : Table()) k.push_back(n);
    return k;
}

}  // namespace game
