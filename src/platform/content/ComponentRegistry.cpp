#include "platform/content/ComponentRegistry.h"

namespace platform {
namespace {
struct Tables {
    std::map<std::string, ComponentType, std::less<>> byName;
    std::map<std::type_index, std::string> nameByType;
};
// Function-local so registrations from static initialisers in any order are safe.
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

void ComponentRegistry::Add(std::type_index type, ComponentType t) {
    T().nameByType[type] = t.name;
    std::string n = t.name;
    T().byName[n] = std::move(t);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = T().byName.find(name);
    return it == T().byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
    auto it = T().nameByType.find(std::type_index(type));
    return it == T().nameByType.end() ? nullptr : Find(it->second);
}

bool ComponentRegistry::Derives(const ComponentType& type, const ComponentType& base) {
    if (&type == &base) return true;
    // Only content loading asks, so a throwaway instance is cheap enough; it is made as a
    // template's component is, outside any world.
    std::unique_ptr<Component> probe = type.create();
    return base.isInstance(*probe);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> n;
    for (auto& [k, v] : T().byName) n.push_back(k);
    return n;
}

}  // namespace platform
