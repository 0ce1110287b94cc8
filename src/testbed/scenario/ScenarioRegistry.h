#pragma once
// A table of named kinds a scenario may use: its step kinds (ScenarioSteps.h) and the
// conditions a wait step may wait for (ScenarioConditions.h). Each subsystem registers its
// kinds from its own source file (static registration); the table is made on first use, so
// the order the files' initialisers run in does not matter.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

template <class Kind>
class ScenarioRegistry {
public:
    /// A later registration of the same name replaces the earlier one.
    static bool Register(const std::string& name, Kind kind);
    /// nullptr when the name is not registered.
    static const Kind* Find(std::string_view name);
    /// Registered names in name order.
    static std::vector<std::string> Kinds();

private:
    static std::map<std::string, Kind, std::less<>>& Table();
};

}  // namespace game
