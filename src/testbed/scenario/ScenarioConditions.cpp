/*
 * Keeps the wait conditions in one map sorted by name, which other source files fill through
 * Register and wait steps search through Find.
 */
#include "testbed/scenario/ScenarioConditions.h"

#include <map>

namespace game {

namespace {
std::map<std::string, ScenarioConditionKind, std::less<>>& Table() {
    // Built on first use, so a static initialiser in another file can register before this file's
    // own have run.
    static std::map<std::string, ScenarioConditionKind, std::less<>> t;
    return t;
}
}  // namespace

bool ScenarioConditions::Register(const std::string& kind, ScenarioConditionKind k) {
    Table()[kind] = std::move(k);
    return true;
}

const ScenarioConditionKind* ScenarioConditions::Find(std::string_view kind) {
    auto it = Table().find(kind);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ScenarioConditions::Kinds() {
    std::vector<std::string> k;
    for (auto& [n, v] : Table()) k.push_back(n);
    return k;
}

}  // namespace game
