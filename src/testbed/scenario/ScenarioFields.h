#pragma once
// Fields of a live object by name, through the same field tables the content loader uses,
// so every field a component registers for content can be read and set by a scenario.
//
// Paths:
//   "field"                the first component of the object (in component order) whose
//                          type registers a field of that name
//   "Type.field"           the field of the component whose registered type name is Type
//   ... ".key" / ".N"      continues into a record's field or a list's element
//                          ("skills.attack.nowCoolTime", "materObjList.0")
//   "Node.position", "Node.eulerAngles", "Node.localScale"
//                          the object's own node (world position, Euler degrees)
// Only the object's own components are searched, not its children.
//
// Properties: a component's value that is not a content field but is read and set through
// operations (a unit's MoveSpeed and AttackSpeed) can be registered by name; the search
// tries a component's fields first, then its properties.
//
// Read returns the field's content form (enumerators by name, template references by name;
// live object references in the platform's "live" form, which callers render by name).
// Write takes the content form; a path into a record sets only that member; a path into a
// list element is refused. Both throw ScenarioError naming the component and the field.
#include <functional>
#include <string>

#include "platform/content/FieldTable.h"
#include "platform/content/Json.h"

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace game {

class ScenarioFields {
public:
    using Json = platform::Json;

    struct Property {
        /// Whether the component has it (a dynamic type test, so derived types share it).
        std::function<bool(const platform::Component&)> has;
        std::function<Json(const platform::Component&)> get;
        /// Null for read-only properties.
        std::function<void(platform::Component&, const Json&, const platform::ReadContext&)> set;
    };
    /// Static registration is fine.
    static bool RegisterProperty(const std::string& name, Property p);

    /// owner: the object's name in messages (the scenario's unit name); where: the JSON
    /// position of the path in the scenario file.
    static Json Read(const platform::GameObject& obj, const std::string& path,
                     const std::string& owner, const std::string& where);
    /// file and valueWhere: where the value sits, for the content loader's own messages.
    static void Write(platform::GameObject& obj, const std::string& path, const Json& value,
                      const std::string& owner, const std::string& where, const std::string& file,
                      const std::string& valueWhere);
    /// The registered type names of the object's components, in order ("UnitBace, BoxCollider").
    static std::string ComponentList(const platform::GameObject& obj);
};

}  // namespace game
