#include "platform/content/ObjectBuilder.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/core/World.h"

namespace platform {

namespace {

std::string At(const std::string& where, std::string_view key) {
    return ReadContext::Join(where, key);
}

// The string under key, or null when j is no object or the key is missing or no string.
// The merge only pairs entries by such keys; any other kind is reported when the merged
// tree is built.
const std::string* StringKey(const Json& j, const char* key) {
    // The returned pointer refers to the string inside j, so it is valid only until that entry is
    // changed or moved.
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// The largest size_t serves as the "none" result, since 0 is a valid index.
constexpr size_t kNoMatch = static_cast<size_t>(-1);

// The entry of a base template's components that an override's component oc merges into:
// the first unused one of the same type, else the unused one of the nearest type oc's type
// derives from (a monster's own class over the unit wiring every monster shares). Unknown
// or missing types match only by name; the builder reports them.
size_t BaseComponentFor(const Json& comps, const std::vector<bool>& used, const Json& oc) {
    // Exact type matches are tried over the whole list before any base class is considered, so an
    // entry of a parent type never takes an override that has its own type further down.
    const std::string* type = StringKey(oc, "type");
    if (!type) return kNoMatch;
    // The bound is used.size(), not comps.size(): Merge appends entries to comps while it runs,
    // and those lie past the end of used.
    for (size_t i = 0; i < used.size(); ++i)
        if (const std::string* t = StringKey(comps[i], "type"); !used[i] && t && *t == *type)
            return i;
    const ComponentType* derived = ComponentRegistry::Find(*type);
    if (!derived) return kNoMatch;
    size_t best = kNoMatch;
    const ComponentType* bestType = nullptr;
    for (size_t i = 0; i < used.size(); ++i) {
        const std::string* t = StringKey(comps[i], "type");
        const ComponentType* base = t && !used[i] ? ComponentRegistry::Find(*t) : nullptr;
        if (!base || !ComponentRegistry::Derives(*derived, *base)) continue;
        // A candidate replaces the current best only if it derives from it. Say C derives from B
        // and B from A: for an override of type C, entries A, B pick A and then move to B, while
        // entries B, A stay at B. Of two entries with the same type the first is kept, because
        // base equals bestType for the second.
        if (!bestType || (base != bestType && ComponentRegistry::Derives(*base, *bestType))) {
            best = i;
            bestType = base;
        }
    }
    return best;
}

}  // namespace

GameObject* ObjectBuilder::BuildShell(World* world, const Json& tree, const std::string& file,
                                      const std::string& where, std::vector<Pending>& pending,
                                      std::vector<std::unique_ptr<GameObject>>* templates) {
    const ReadContext at{file, where, nullptr};
    if (!tree.is_object()) at.Fail("an object");
    at.CheckKeys(tree, {"name", "base", "template", "resource", "tag", "layer", "active",
                        "position", "rotation", "scale", "components", "children"});
    std::string name;
    if (tree.contains("name")) {
        if (!tree["name"].is_string()) throw ContentError(file, At(where, "name"), "a string");
        name = tree["name"].get<std::string>();
    }
    GameObject* o;
    if (world) {
        world->owned_.push_back(std::unique_ptr<GameObject>(new GameObject(world, name, false)));
        o = world->owned_.back().get();
        world->RegisterObject(o);
    } else {
        // Owned before anything below can throw, so a bad tree leaves nothing unowned.
        if (!templates) throw std::logic_error("a template tree is built without an owner");
        templates->push_back(std::unique_ptr<GameObject>(new GameObject(nullptr, name, true)));
        o = templates->back().get();
    }
    if (tree.contains("tag")) {
        if (!tree["tag"].is_string()) throw ContentError(file, At(where, "tag"), "a string");
        o->tag_ = tree["tag"].get<std::string>();
    }
    if (tree.contains("layer")) {
        const Json& l = tree["layer"];
        int layer = -1;
        // Compared as unsigned, so no number wraps into 0..31 (negatives become huge).
        if (l.is_number_integer() && l.get<unsigned long long>() <= 31) layer = l.get<int>();
        if (l.is_string()) layer = Layers::NameToLayer(l.get<std::string>());
        if (layer < 0 || layer > 31)
            throw ContentError(file, At(where, "layer"), "a layer number 0..31 or a layer name");
        o->layer_ = layer;
    }
    if (tree.contains("active")) {
        if (!tree["active"].is_boolean())
            throw ContentError(file, At(where, "active"), "true or false");
        o->activeSelf_ = tree["active"].get<bool>();
    }
    if (tree.contains("position"))
        o->node_.localPosition_ = ReadValue<Vec3>(tree["position"], at.Field("position"));
    if (tree.contains("rotation"))
        o->node_.localRotation_ = ReadValue<Quat>(tree["rotation"], at.Field("rotation"));
    if (tree.contains("scale"))
        o->node_.localScale_ = ReadValue<Vec3>(tree["scale"], at.Field("scale"));
    o->node_.Touch();

    const Json* comps = nullptr;
    if (tree.contains("components")) {
        comps = &tree["components"];
        if (!comps->is_array()) throw ContentError(file, At(where, "components"), "an array");
        for (size_t i = 0; i < comps->size(); ++i) {
            const Json& c = (*comps)[i];
            std::string cw = ReadContext::Element(At(where, "components"), i);
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw ContentError(file, cw + ".type", "a component type name");
            const ComponentType* t = ComponentRegistry::Find(c["type"].get<std::string>());
            if (!t)
                throw ContentError(file, cw + ".type",
                                   "a registered component type (\"" +
                                       c["type"].get<std::string>() + "\" is unknown)");
            auto comp = t->create();
            Component* raw = comp.get();
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean())
                    throw ContentError(file, cw + ".enabled", "true or false");
                raw->enabled_ = c["enabled"].get<bool>();
            }
            raw->owner_ = o;
            raw->handle_ = HandleSlots::Allocate();
            o->components_.push_back(std::move(comp));
            ++o->componentsVersion_;
            if (world) world->RegisterComponent(raw);
        }
    }
    pending.push_back({o, comps, where});

    if (tree.contains("children")) {
        const Json& kids = tree["children"];
        if (!kids.is_array()) throw ContentError(file, At(where, "children"), "an array");
        for (size_t i = 0; i < kids.size(); ++i) {
            GameObject* k =
                BuildShell(world, kids[i], file, ReadContext::Element(At(where, "children"), i),
                           pending, templates);
            k->node_.parent_ = &o->node_;
            k->node_.Touch();
            o->node_.children_.push_back(&k->node_);
        }
    }
    return o;
}

void ObjectBuilder::ReadFields(GameObject* root, const std::vector<Pending>& pending,
                               const std::string& file) {
    for (const Pending& p : pending) {
        if (!p.components) continue;
        // Component ci belongs to JSON entry i because BuildShell adds exactly one component per
        // array entry, in array order. Adding or removing components between the two passes would
        // read fields into the wrong component.
        size_t ci = 0;
        for (size_t i = 0; i < p.components->size(); ++i) {
            Component* c = p.object->components_[ci++].get();
            const ComponentType* t = ComponentRegistry::Of(*c);
            ReadContext ctx;
            ctx.file = file;
            ctx.path = ReadContext::Element(At(p.where, "components"), i);
            // This is the root of the whole tree, not the object that holds the component, so a
            // child path means the same thing wherever in the tree it is written.
            ctx.root = root;
            t->read(*c, (*p.components)[i], ctx);
        }
    }
}

namespace {

// One copied component waiting for the field pass: where its values come from, where they go, and
// the type whose copy function moves them.
struct ClonedComponent {
    const Component* src;
    Component* clone;
    const ComponentType* type;
};

// Adds to the totals passed in, so the caller starts them at zero. Objects and components that
// Clone later leaves out are not filtered here, so the result is used for reserving space and not
// as the size of the clone.
void CountTree(const GameObject& o, size_t& objects, size_t& components) {
    ++objects;
    components += o.components().size();
    for (const Node* k : o.transform().children()) CountTree(k->gameObject(), objects, components);
}

}  // namespace

GameObject* ObjectBuilder::Clone(World& world, const GameObject& original) {
    size_t objects = 0, components = 0;
    CountTree(original, objects, components);
    CloneMap map(&original);
    map.Reserve(objects, components);
    std::vector<ClonedComponent> made;
    made.reserve(components);

    // Objects and components in the order a content tree builds them (each object, its
    // components, then its children), so handles and update order match a loaded tree.
    auto shell = [&](auto& self, const GameObject& src) -> GameObject* {
        world.owned_.push_back(
            std::unique_ptr<GameObject>(new GameObject(&world, src.name_, false)));
        GameObject* o = world.owned_.back().get();
        world.RegisterObject(o);
        o->tag_ = src.tag_;
        o->layer_ = src.layer_;
        o->activeSelf_ = src.activeSelf_;
        o->node_.localPosition_ = src.node_.localPosition_;
        o->node_.localRotation_ = src.node_.localRotation_.Normalized();  // as a read tree has it
        o->node_.localScale_ = src.node_.localScale_;
        o->node_.Touch();
        map.Add(&src, o);
        o->components_.reserve(src.components_.size());
        for (auto& c : src.components_) {
            if (c->destroyed_) continue;
            const ComponentType* t = ComponentRegistry::Of(*c);
            if (!t) continue;  // helpers added by code without a registered type
            auto comp = t->create();
            Component* raw = comp.get();
            raw->enabled_ = c->enabled_;
            raw->owner_ = o;
            raw->handle_ = HandleSlots::Allocate();
            o->components_.push_back(std::move(comp));
            ++o->componentsVersion_;
            world.RegisterComponent(raw);
            map.Add(c.get(), raw);
            made.push_back({c.get(), raw, t});
        }
        o->node_.children_.reserve(src.node_.children().size());
        for (Node* k : src.node_.children()) {
            if (k->gameObject().destroying_) continue;
            GameObject* kid = self(self, k->gameObject());
            kid->node_.parent_ = &o->node_;
            kid->node_.Touch();
            o->node_.children_.push_back(&kid->node_);
        }
        return o;
    };
    GameObject* root = shell(shell, original);
    map.Seal();
    for (const ClonedComponent& c : made) c.type->copy(*c.clone, *c.src, map);
    return root;
}

GameObject* ObjectBuilder::BuildSceneObject(World& world, const Json& entry,
                                            const std::string& file, const std::string& where) {
    // This local copy backs the pointers held in pending, so it has to live until ReadFields
    // returns.
    Json tree = entry;
    if (entry.is_object() && (entry.contains("template") || entry.contains("base"))) {
        // When an entry has both keys, "template" wins and "base" is not looked at.
        const char* key = entry.contains("template") ? "template" : "base";
        if (!entry[key].is_string()) throw ContentError(file, At(where, key), "a template name");
        const Json* base = Assets::Get().TemplateJson(entry[key].get<std::string>());
        if (!base)
            throw ContentError(
                file, At(where, key),
                "the name of a template (\"" + entry[key].get<std::string>() + "\" not found)");
        tree = Merge(*base, entry);
    }
    std::vector<Pending> pending;
    GameObject* root = BuildShell(&world, tree, file, where, pending);
    ReadFields(root, pending, file);
    return root;
}

// Starts from a copy of base and applies the override's keys one by one. Components are paired by
// type and children by name; any other key replaces the base's value whole, so a "position" in the
// override leaves nothing of the old one.
Json ObjectBuilder::Merge(const Json& base, const Json& over) {
    Json out = base;
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& k = it.key();
        if (k == "base" || k == "template") continue;
        if (k == "resource") continue;  // an alias names only the template that declares it
        if (k == "components" && it->is_array() && out.contains("components") &&
            out["components"].is_array()) {
            Json& comps = out["components"];
            // Only the base's own entries are candidates: an override's component never
            // merges into another one the same override adds.
            std::vector<bool> used(comps.size(), false);
            for (const Json& oc : *it) {
                const size_t i = BaseComponentFor(comps, used, oc);
                if (i == kNoMatch) {
                    comps.push_back(oc);
                    continue;
                }
                // The override's "type" replaces the base's, so a derived class takes the
                // fields its base template set and keeps its own type.
                for (auto f = oc.begin(); f != oc.end(); ++f) comps[i][f.key()] = f.value();
                // A base entry takes one override at most. With two overrides of the same type and
                // one such base entry, the first merges and the second goes on to look for a
                // parent type or is appended.
                used[i] = true;
            }
        } else if (k == "children" && it->is_array() && out.contains("children") &&
                   out["children"].is_array()) {
            Json& kids = out["children"];
            for (const Json& oc : *it) {
                bool merged = false;
                if (const std::string* name = StringKey(oc, "name"))
                    for (auto& kid : kids)
                        if (const std::string* n = StringKey(kid, "name"); n && *n == *name) {
                            // The first child with the name takes the override, and its own
                            // components and children merge by the same rules. The assignment
                            // replaces the string n points to, so the loop has to end here.
                            kid = Merge(kid, oc);
                            merged = true;
                            break;
                        }
                // Unlike components, an appended child is a candidate for the entries after it:
                // two override children with the same new name end up merged into one.
                if (!merged) kids.push_back(oc);
            }
        } else {
            // Also reached when the base has no such array or either side is not an array. A key
            // the base already has keeps its place in the order, and a new one goes to the end.
            out[k] = it.value();
        }
    }
    // out began as a copy of base, so the base's own "resource" is still in it and has to be
    // removed before the override's, if there is one, is put in.
    out.erase("resource");
    if (over.contains("resource")) out["resource"] = over["resource"];
    return out;
}

// ---------------------------------------------------------------- field helpers

namespace detail {

void Fail(const ReadContext& c, const std::string& expected) { c.Fail(expected); }

// Accepts three forms: null for no object, a string for a template loaded by name, and an object
// with a "child" path looked up from the tree's root, where an empty path means the root itself.
// The code after each Fail counts on it not returning.
GameObject* ResolveObjectRef(const Json& j, const ReadContext& c) {
    if (j.is_null()) return nullptr;
    if (j.is_string()) {
        GameObject* t = Assets::Get().Load(j.get<std::string>());
        if (!t)
            Fail(c, "the name of a template object (\"" + j.get<std::string>() + "\" not found)");
        return t;
    }
    if (j.is_object() && j.contains("child") && j["child"].is_string()) {
        if (!c.root) Fail(c, "a template reference (no tree to look in)");
        std::string path = j["child"].get<std::string>();
        Node* n = path.empty() ? &c.root->transform() : c.root->transform().Find(path);
        if (!n) Fail(c, "an existing child path (\"" + path + "\")");
        return &n->gameObject();
    }
    Fail(c, "a template name, {\"child\": path} or null");
}

// A template is written by name, the form ResolveObjectRef loads. Any other object is written as
// its handle, so index 12 with generation 3 becomes {"live": [12, 3]}.
Json WriteObjectRef(const GameObject* o, const WriteContext&) {
    if (!o) return nullptr;
    if (o->isTemplate()) return o->name();
    return Json{{"live", Json::array({o->handle().index, o->handle().generation})}};
}

const Asset* FindAssetAny(const std::string& name, const std::type_info& type) {
    return Assets::Get().FindAny(name, type);
}

// Returns the first component, in the object's own order, that match accepts, or null if none
// does. The type test is passed in as a plain function, so this code needs no knowledge of the
// type sought.
Component* FindComponentOn(GameObject* o, bool (*match)(Component*)) {
    for (auto& c : o->components())
        if (match(c.get())) return c.get();
    return nullptr;
}

GameObject* OwnerOf(Component* c) { return &c->gameObject(); }
GameObject* OwnerOf(Node* n) { return &n->gameObject(); }
Node* NodeOf(GameObject* o) { return &o->transform(); }

}  // namespace detail

// ---------------------------------------------------------------- clone map

void CloneMap::Seal() {
    // std::less gives a total order even for pointers to unrelated objects, which the plain <
    // operator does not promise. The lookups below must compare in the same way.
    std::sort(objects_.begin(), objects_.end(), [](const auto& a, const auto& b) {
        return std::less<const GameObject*>()(a.first, b.first);
    });
    std::sort(components_.begin(), components_.end(), [](const auto& a, const auto& b) {
        return std::less<const Component*>()(a.first, b.first);
    });
}

// Without a source root nothing counts as inside, so references that have no entry pass through
// unchanged.
bool CloneMap::InSource(const GameObject* o) const {
    return srcRoot_ && o->transform().IsChildOf(&srcRoot_->transform());
}

// There are three outcomes: an object that was cloned gives its clone, one inside the source tree
// that was left out gives null, and one outside the tree, such as a shared template, is returned
// as it is. Null for the left-out case keeps the clone from pointing back into the original.
GameObject* CloneMap::Object(GameObject* o) const {
    if (!o) return nullptr;
    auto it = std::lower_bound(objects_.begin(), objects_.end(), o,
                               [](const auto& p, const GameObject* k) {
                                   return std::less<const GameObject*>()(p.first, k);
                               });
    if (it != objects_.end() && it->first == o) return it->second;
    return InSource(o) ? nullptr : o;
}

Component* CloneMap::ComponentOf(Component* c) const {
    if (!c) return nullptr;
    auto it = std::lower_bound(components_.begin(), components_.end(), c,
                               [](const auto& p, const Component* k) {
                                   return std::less<const Component*>()(p.first, k);
                               });
    if (it != components_.end() && it->first == c) return it->second;
    // A component has no place in the tree of its own, so its object decides. A skipped component
    // on a cloned object therefore gives null, even though the object itself has an entry.
    return InSource(&c->gameObject()) ? nullptr : c;
}

}  // namespace platform
