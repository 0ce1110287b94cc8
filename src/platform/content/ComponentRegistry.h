#pragma once
// Component types by name, with their field tables: content names component types
// ("type": "UnitBace"), Instantiate copies fields into clones, and the scenario runner
// reads and writes fields by name.
//
// Register in the component's .cpp (the executables link every object file, so static
// registration is safe):
//   RR_REGISTER_COMPONENT(UnitBace);            // needs T::Fields(FieldTable<T>&)
//   RR_REGISTER_COMPONENT_NO_FIELDS(Marker);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace platform {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    /// Reads every key of the object except "type" and "enabled" (the component's enabled
    /// flag, read by the object builder); unknown keys are content errors.
    std::function<void(Component&, const Json&, const ReadContext&)> read;
    std::function<Json(const Component&, const WriteContext&)> write;
    /// Every field of a component into its clone (same type), references mapped by the map.
    std::function<void(Component&, const Component&, const CloneMap&)> copy;
    /// One field by name; false when there is no such field.
    std::function<bool(Component&, std::string_view, const Json&, const ReadContext&)> setField;
    std::function<bool(const Component&, std::string_view, Json&)> getField;
    std::function<std::vector<std::string>()> fieldNames;
    /// True when c is of this type or of a type derived from it.
    std::function<bool(const Component&)> isInstance;
};

class ComponentRegistry {
public:
    template <class T>
    static bool Register(const char* name) {
        ComponentType t;
        t.name = name;
        t.create = []() -> std::unique_ptr<Component> {
            auto c = std::make_unique<T>();
            Component::NoteOverriddenCalls(*c);
            return c;
        };
        t.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (HasFields<T>::value) {
            t.read = [](Component& c, const Json& j, const ReadContext& ctx) {
                FieldsOf<T>().ReadObject(static_cast<T&>(c), j, ctx, {"type", "enabled"});
            };
            t.write = [](const Component& c, const WriteContext& ctx) {
                return FieldsOf<T>().WriteObject(static_cast<const T&>(c), ctx);
            };
            t.copy = [](Component& dst, const Component& src, const CloneMap& m) {
                FieldsOf<T>().CopyObject(static_cast<T&>(dst), static_cast<const T&>(src), m);
            };
            t.setField = [](Component& c, std::string_view f, const Json& j,
                            const ReadContext& ctx) {
                auto* info = FieldsOf<T>().Find(f);
                if (!info) return false;
                info->read(static_cast<T&>(c), j, ctx);
                return true;
            };
            t.getField = [](const Component& c, std::string_view f, Json& out) {
                auto* info = FieldsOf<T>().Find(f);
                if (!info) return false;
                out = info->write(static_cast<const T&>(c), WriteContext{});
                return true;
            };
            t.fieldNames = [] {
                std::vector<std::string> n;
                for (auto& f : FieldsOf<T>().fields()) n.push_back(f.name);
                return n;
            };
        } else {
            t.read = [](Component&, const Json& j, const ReadContext& ctx) {
                for (auto it = j.begin(); it != j.end(); ++it)
                    if (it.key() != "type" && it.key() != "enabled") {
                        ReadContext sub = ctx;
                        sub.path = ctx.At(it.key());
                        detail::Fail(sub, "a known field (no such field)");
                    }
            };
            t.write = [](const Component&, const WriteContext&) { return Json::object(); };
            t.copy = [](Component&, const Component&, const CloneMap&) {};
            t.setField = [](Component&, std::string_view, const Json&, const ReadContext&) {
                return false;
            };
            t.getField = [](const Component&, std::string_view, Json&) { return false; };
            t.fieldNames = [] { return std::vector<std::string>{}; };
        }
        Add(std::type_index(typeid(T)), std::move(t));
        return true;
    }
    /// nullptr when unknown.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& type);
    static const ComponentType* Of(const Component& c) { return Find(typeid(c)); }
    static std::vector<std::string> Names();
    /// True when type is base itself or derives from it (a template's component of a
    /// derived type takes the fields of its base template's component of the base type).
    static bool Derives(const ComponentType& type, const ComponentType& base);

private:
    static void Add(std::type_index type, ComponentType t);
};

}  // namespace platform

#define RR_REGISTER_COMPONENT(Type)                          \
    [[maybe_unused]] static const bool rrRegistered_##Type = \
        ::platform::ComponentRegistry::Register<Type>(#Type)
#define RR_REGISTER_COMPONENT_NO_FIELDS(Type) RR_REGISTER_COMPONENT(Type)
