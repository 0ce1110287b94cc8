/*
 * Reads and writes live component values by dotted path. Read and Write both start with Resolve,
 * which settles the component, property or node field that the path begins with and leaves the
 * further parts in rest. Read then fetches the whole field as JSON and walks into it with Descend.
 * Write first checks the remaining parts against the current value, then hands the field's setter
 * a record that holds just the named member. The state shared between calls is the property table,
 * which RegisterProperty fills and Resolve searches.
 */
#include "testbed/scenario/ScenarioFields.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "testbed/scenario/ScenarioError.h"

namespace game {

namespace {

using Json = platform::Json;

// Keeps empty parts: "a..b" gives "a", "" and "b", and an empty path gives one empty part. Resolve
// relies on this to refuse such paths, and on the result having at least one element when it reads
// seg[0].
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        out.push_back(
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return out;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The component and field a path names; rest are the segments after the field.
std::map<std::string, std::vector<ScenarioFields::Property>>& Properties() {
    // A function-local static is built on first use, so static initialisers in other source files
    // can register properties whatever order the files are initialised in.
    static std::map<std::string, std::vector<ScenarioFields::Property>> p;
    return p;
}

// Several properties may share a name for different component types; the first registered one
// whose has accepts c wins. The pointer leads into the table's vector, so a later RegisterProperty
// under the same name can invalidate it. Use it within one Read or Write and don't store it.
const ScenarioFields::Property* PropertyOf(const platform::Component& c, const std::string& name) {
    auto it = Properties().find(name);
    if (it == Properties().end()) return nullptr;
    for (auto& p : it->second)
        if (p.has(c)) return &p;
    return nullptr;
}

// The outcome of Resolve, in one of two forms. With node set, field names a node value and
// component and type stay null. Otherwise component and type are both set, and a non-null property
// means the value goes through its get and set instead of the type's field table.
struct Target {
    const ScenarioFields::Property* property = nullptr;
    platform::Component* component = nullptr;
    const platform::ComponentType* type = nullptr;
    std::string field;
    std::vector<std::string> rest;
    bool node = false;  // Node.position and friends
};

bool IsNodeField(const std::string& f) {
    return f == "position" || f == "eulerAngles" || f == "localScale";
}

// Splits the path into owner, field and remaining parts, or throws. "UnitBace.skills.attack" gives
// the component UnitBace, field "skills" and rest ["attack"]; "skills.attack", where "skills" is
// no registered type, gives the same from the first component that has the field. The object is
// const but the component pointer is not, which lets Write use the same lookup.
Target Resolve(const platform::GameObject& obj, const std::string& path, const std::string& owner,
               const std::string& where) {
    std::vector<std::string> seg = Split(path);
    for (auto& s : seg)
        if (s.empty())
            throw ScenarioError(where, "a field path such as \"hp\" or \"UnitBace.hp\" (" +
                                           Quote(path) + " has an empty part)");
    Target t;
    // Node values are taken whole, so "Node.position.x" is refused. A lone "Node" has no second
    // part and is searched for as an ordinary field name.
    if (seg.size() >= 2 && seg[0] == "Node") {
        if (!IsNodeField(seg[1]) || seg.size() > 2)
            throw ScenarioError(where,
                                "a node field: \"Node.position\", \"Node.eulerAngles\" or "
                                "\"Node.localScale\" (" +
                                    Quote(path) + " is none)");
        t.node = true;
        t.field = seg[1];
        return t;
    }
    size_t fieldAt = 0;
    // A first part that names a registered type is taken as the type even if the object lacks such
    // a component; the lookup then throws and does not go on to try it as a field name. With two
    // components of that type, the first is used.
    if (seg.size() >= 2 && platform::ComponentRegistry::Find(seg[0])) {
        fieldAt = 1;
        for (auto& c : obj.components()) {
            const platform::ComponentType* ct = platform::ComponentRegistry::Of(*c);
            if (ct && ct->name == seg[0]) {
                t.component = c.get();
                t.type = ct;
                break;
            }
        }
        if (!t.component)
            throw ScenarioError(
                where, "a component of " + Quote(owner) + " (it has no " + seg[0] +
                           "; its components: " + ScenarioFields::ComponentList(obj) + ")");
        // The probe's content is dropped; getField is called for its result, which tells whether
        // the field exists.
        Json probe;
        t.property = PropertyOf(*t.component, seg[1]);
        if (!t.property && !t.type->getField(*t.component, seg[1], probe))
            throw ScenarioError(where, "a field of " + seg[0] + " (" + seg[0] + " has no field " +
                                           Quote(seg[1]) + ")");
    } else {
        // Components are tried one at a time, each with its fields and then its properties, so a
        // property of an earlier component wins over a field of a later one. A failed PropertyOf
        // leaves t.property null, as a later match on a field requires.
        for (auto& c : obj.components()) {
            const platform::ComponentType* ct = platform::ComponentRegistry::Of(*c);
            Json probe;
            if (ct && ct->getField(*c, seg[0], probe)) {
                t.component = c.get();
                t.type = ct;
                break;
            }
            if (ct && (t.property = PropertyOf(*c, seg[0]))) {
                t.component = c.get();
                t.type = ct;
                break;
            }
        }
        if (!t.component)
            throw ScenarioError(where, "a field of " + Quote(owner) + " (none of its components " +
                                           ScenarioFields::ComponentList(obj) + " has a field " +
                                           Quote(seg[0]) + ")");
    }
    t.field = seg[fieldAt];
    t.rest.assign(seg.begin() + static_cast<long>(fieldAt) + 1, seg.end());
    return t;
}

// Walks the parts after the field through records and lists.
const Json& Descend(const Json& value, const Target& t, const std::string& where) {
    // Moves a pointer through value without copying, so the returned reference is valid only as
    // long as value is. Read copies the result when it returns.
    const Json* v = &value;
    // Grows with each part, so a message names the path as far as it was followed, such as
    // "UnitBace.skills.attack".
    std::string so = t.type->name + "." + t.field;
    for (auto& part : t.rest) {
        if (v->is_object()) {
            if (!v->contains(part))
                throw ScenarioError(where,
                                    "a member of " + so + " (it has no " + Quote(part) + ")");
            v = &(*v)[part];
        } else if (v->is_array()) {
            // The whole part must be digits that strtoul consumes: "2x" stops at the x and is
            // refused. "-1" wraps to a huge number and fails the range test. An empty part would
            // read as 0, but Resolve has already refused those.
            char* end = nullptr;
            unsigned long i = std::strtoul(part.c_str(), &end, 10);
            if (*end != '\0' || i >= v->size())
                throw ScenarioError(where, "an index below " + std::to_string(v->size()) +
                                               " into " + so + " (" + Quote(part) + " is none)");
            v = &(*v)[i];
        } else {
            throw ScenarioError(where, "a path that ends at " + so + " (it has no parts)");
        }
        so += "." + part;
    }
    return *v;
}

// A name that is neither of the first two is answered with the scale, so f must have passed
// IsNodeField. A new node field needs a branch here and in Write as well as an entry there.
Json NodeValue(const platform::Node& n, const std::string& f) {
    platform::WriteContext wc;
    if (f == "position") return platform::FieldCodec<platform::Vec3>::Write(n.position(), wc);
    if (f == "eulerAngles") return platform::FieldCodec<platform::Vec3>::Write(n.eulerAngles(), wc);
    return platform::FieldCodec<platform::Vec3>::Write(n.localScale(), wc);
}

}  // namespace

// Returns true so that the call can initialise a namespace-scope constant and run at start-up.
// Appending keeps registration order, which decides between properties that accept the same
// component.
bool ScenarioFields::RegisterProperty(const std::string& name, Property p) {
    Properties()[name].push_back(std::move(p));
    return true;
}

// Components without a registered type are left out, since no path could name them.
std::string ScenarioFields::ComponentList(const platform::GameObject& obj) {
    std::string s;
    for (auto& c : obj.components()) {
        const platform::ComponentType* ct = platform::ComponentRegistry::Of(*c);
        if (!ct) continue;
        if (!s.empty()) s += ", ";
        s += ct->name;
    }
    return s.empty() ? "none" : s;
}

ScenarioFields::Json ScenarioFields::Read(const platform::GameObject& obj, const std::string& path,
                                          const std::string& owner, const std::string& where) {
    Target t = Resolve(obj, path, owner, where);
    if (t.node) return NodeValue(obj.transform(), t.field);
    // The result of getField is not tested here because Resolve found the field with the same
    // call. A property's value may also be walked into, although Write accepts a property only as
    // a whole.
    Json whole;
    if (t.property)
        whole = t.property->get(*t.component);
    else
        t.type->getField(*t.component, t.field, whole);
    return Descend(whole, t, where);
}

void ScenarioFields::Write(platform::GameObject& obj, const std::string& path, const Json& value,
                           const std::string& owner, const std::string& where,
                           const std::string& file, const std::string& valueWhere) {
    Target t = Resolve(obj, path, owner, where);
    platform::ReadContext rc;
    rc.file = file;
    rc.path = valueWhere;
    rc.root = &obj;
    if (t.node) {
        // The vector is read completely before a setter runs, so a value that the codec throws on
        // leaves the node as it was.
        platform::Vec3 v;
        platform::FieldCodec<platform::Vec3>::Read(v, value, rc);
        platform::Node& n = obj.transform();
        if (t.field == "position")
            n.SetPosition(v);
        else if (t.field == "eulerAngles")
            n.SetEulerAngles(v);
        else
            n.SetLocalScale(v);
        return;
    }
    if (t.property) {
        // set takes the complete value and has no notion of members, so further parts are refused
        // with the same message as a property without a setter. Calling an empty std::function
        // would throw std::bad_function_call instead.
        if (!t.property->set || !t.rest.empty())
            throw ScenarioError(where, "a field that can be set (" + t.type->name + "." + t.field +
                                           " is read-only)");
        t.property->set(*t.component, value, rc);
        return;
    }
    Json whole;
    t.type->getField(*t.component, t.field, whole);
    // Only records are written member-wise: a partial record sets just the named member,
    // while a list would be replaced whole.
    const Json* v = &whole;
    // Follows the parts through the current value before anything is written, so a wrong member
    // name is reported at the path's own position.
    for (auto& part : t.rest) {
        if (!v->is_object())
            throw ScenarioError(where, "a path through records only (" + Quote(path) +
                                           " goes into a list or a plain value)");
        if (!v->contains(part))
            throw ScenarioError(where, "a member of " + t.type->name + "." + t.field +
                                           " (it has no " + Quote(part) + ")");
        v = &(*v)[part];
    }
    if (t.rest.empty()) {
        t.type->setField(*t.component, t.field, value, rc);
        return;
    }
    // Wraps the value from the innermost part outwards. With rest ["attack", "nowCoolTime"] and
    // the value 3, the first round gives {"nowCoolTime": 3} and the second {"attack":
    // {"nowCoolTime": 3}}, which is then set on the field.
    Json partial = value;
    for (auto it = t.rest.rbegin(); it != t.rest.rend(); ++it) partial = Json{{*it, partial}};
    try {
        t.type->setField(*t.component, t.field, partial, rc);
    } catch (const platform::ContentError& e) {
        // The loader saw the wrapped record; the value itself sits at valueWhere.
        throw platform::ContentError(file, valueWhere, e.expected());
    }
}

}  // namespace game
