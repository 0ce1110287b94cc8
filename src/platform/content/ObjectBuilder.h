#pragma once
// Builds object trees from JSON (templates, scene objects) and clones live trees. The
// JSON form of an object is documented in Assets.h.
#include <string>
#include <vector>

#include "platform/content/Json.h"

namespace platform {

class World;
class GameObject;

class ObjectBuilder {
public:
    /// A tree whose components exist and whose fields are not read yet.
    struct Pending {
        GameObject* object;
        const Json* components;  // the object's "components" array (may be null)
        std::string where;       // field path of the object, for errors
    };

    /// Pass 1: objects and components of one tree. world == nullptr builds a template.
    /// Throws ContentError on bad keys or unknown component types.
    static GameObject* BuildShell(World* world, const Json& tree, const std::string& file,
                                  const std::string& where, std::vector<Pending>& pending);
    /// Pass 2: reads the fields of every pending component; root is the tree's root
    /// (child references resolve against it).
    static void ReadFields(GameObject* root, const std::vector<Pending>& pending,
                           const std::string& file);

    /// A full clone of original in one walk of its tree: objects and components made, then
    /// every field copied with references into the tree mapped to the clone. Objects being
    /// destroyed, destroyed components and components added by code without a registered
    /// type are left out. Components get no lifecycle calls yet (World::Instantiate calls
    /// Awaken).
    static GameObject* Clone(World& world, const GameObject& original);
    /// A scene object: a tree, or {"template": "Name", ...overrides}.
    static GameObject* BuildSceneObject(World& world, const Json& entry, const std::string& file,
                                        const std::string& where);
    /// base + override, merged as Assets.h describes.
    static Json Merge(const Json& base, const Json& over);
};

}  // namespace platform
