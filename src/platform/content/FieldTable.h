#pragma once
// Field tables: the named fields of a component or plain record that content may set, the
// scenario runner may read and write, and Instantiate copies into clones.
//
//   template <class T> static void Fields(platform::FieldTable<T>& f) {
//       f.Field("hp", &UnitBace::hp).Field("speed", &UnitBace::speed);
//   }
// A derived class calls its base's Fields(f) first. Supported field types: bool, integers,
// float, double, std::string, Vec2, Vec3, Quat (Euler degrees), ColorRGBA, enumerations
// (number, or name with EnumNames), std::vector and std::map<std::string, ...> of
// supported types, plain records that have their own static Fields, Ref<GameObject>,
// Ref<Node>, Ref<SomeComponent>, and const pointers to assets (derived from Asset).
//
// JSON forms of references: "Name" names a template (asset) object; {"child": "a/b"} names
// an object inside the tree being built, relative to its root ("" is the root itself);
// null is empty. Written out (scenario probes), a live object is {"live": [index, generation]}
// of its handle; content cannot name one.
//
// Cloning copies each field with its codec's typed Copy (plain assignment for values), so
// no clone goes through JSON; references into the cloned tree are mapped to the clone.
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/content/EnumNames.h"
#include "platform/content/Json.h"
#include "platform/content/ReadContext.h"
#include "platform/content/RecordChecks.h"
#include "platform/core/Ref.h"
#include "platform/math/ColorRGBA.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace platform {

class GameObject;
class Node;
class Component;

/// Where a value is being written (scenario probes and tools).
struct WriteContext {};

/// Where each object and component of a tree being cloned went. A reference into the source
/// tree is copied as the matching part of the clone (nullptr for a part the clone leaves
/// out, such as an object being destroyed); any other reference is copied as it is.
class CloneMap {
public:
    explicit CloneMap(const GameObject* srcRoot) : srcRoot_(srcRoot) {}
    void Reserve(size_t objects, size_t components) {
        objects_.reserve(objects);
        components_.reserve(components);
    }
    void Add(const GameObject* src, GameObject* clone) { objects_.push_back({src, clone}); }
    void Add(const Component* src, Component* clone) { components_.push_back({src, clone}); }
    /// Sorts the pairs for lookup; call once every part is added.
    void Seal();
    GameObject* Object(GameObject* o) const;
    Component* ComponentOf(Component* c) const;

private:
    bool InSource(const GameObject* o) const;
    const GameObject* srcRoot_;
    std::vector<std::pair<const GameObject*, GameObject*>> objects_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

namespace detail {
[[noreturn]] void Fail(const ReadContext& c, const std::string& expected);
GameObject* ResolveObjectRef(const Json& j, const ReadContext& c);
Json WriteObjectRef(const GameObject* o, const WriteContext& c);
const Asset* FindAssetAny(const std::string& name, const std::type_info& type);
Component* FindComponentOn(GameObject* o, bool (*match)(Component*));
GameObject* OwnerOf(Component* c);
GameObject* OwnerOf(Node* n);
Node* NodeOf(GameObject* o);
}  // namespace detail

template <class T>
class FieldTable;

template <class V, class = void>
struct FieldCodec;

template <class V, class = void>
struct HasCopy : std::false_type {};
template <class V>
struct HasCopy<V,
               std::void_t<decltype(FieldCodec<V>::Copy(
                   std::declval<V&>(), std::declval<const V&>(), std::declval<const CloneMap&>()))>>
    : std::true_type {};

/// Copies one field value into a clone: the codec's Copy where it has one (containers,
/// records, references), else plain assignment.
template <class V>
void CopyValue(V& dst, const V& src, const CloneMap& m) {
    if constexpr (HasCopy<V>::value)
        FieldCodec<V>::Copy(dst, src, m);
    else
        dst = src;
}

template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::Fields(std::declval<FieldTable<T>&>()))>>
    : std::true_type {};

template <class T>
class FieldTable {
public:
    struct Info {
        std::string name;
        std::function<void(T&, const Json&, const ReadContext&)> read;
        std::function<Json(const T&, const WriteContext&)> write;
        std::function<void(T&, const T&, const CloneMap&)> copy;
    };

    template <class B, class V>
    FieldTable& Field(const char* name, V B::*member) {
        static_assert(std::is_base_of_v<B, T> || std::is_same_v<B, T>);
        fields_.push_back(Info{
            name,
            [member](T& obj, const Json& j, const ReadContext& c) {
                FieldCodec<V>::Read(static_cast<B&>(obj).*member, j, c);
            },
            [member](const T& obj, const WriteContext& c) {
                return FieldCodec<V>::Write(static_cast<const B&>(obj).*member, c);
            },
            [member](T& dst, const T& src, const CloneMap& m) {
                CopyValue<V>(static_cast<B&>(dst).*member, static_cast<const B&>(src).*member, m);
            }});
        return *this;
    }
    const std::vector<Info>& fields() const { return fields_; }
    const Info* Find(std::string_view name) const {
        for (auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

    /// Sets every field present in the JSON object. Unknown keys are a content error
    /// unless they are in `ignore` (keys handled by the caller, such as "type").
    void ReadObject(T& obj, const Json& j, const ReadContext& c,
                    std::initializer_list<const char*> ignore = {}) const {
        if (!j.is_object()) detail::Fail(c, "an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool skip = false;
            for (const char* k : ignore)
                if (it.key() == k) skip = true;
            if (skip) continue;
            const Info* f = Find(it.key());
            const ReadContext sub = c.Field(it.key());
            if (!f) sub.Fail("a known field (no such field)");
            f->read(obj, it.value(), sub);
        }
    }
    /// Every field of src into dst (a clone of src's tree).
    void CopyObject(T& dst, const T& src, const CloneMap& m) const {
        for (auto& f : fields_) f.copy(dst, src, m);
    }
    Json WriteObject(const T& obj, const WriteContext& c) const {
        Json j = Json::object();
        for (auto& f : fields_) j[f.name] = f.write(obj, c);
        return j;
    }

private:
    std::vector<Info> fields_;
};

/// The field table of a record or component type, built once on first use.
template <class T>
const FieldTable<T>& FieldsOf() {
    static const FieldTable<T> table = [] {
        FieldTable<T> t;
        T::Fields(t);
        return t;
    }();
    return table;
}

// ---- codecs ----

template <>
struct FieldCodec<bool> {
    static void Read(bool& v, const Json& j, const ReadContext& c) {
        if (!j.is_boolean()) detail::Fail(c, "true or false");
        v = j.get<bool>();
    }
    static Json Write(bool v, const WriteContext&) { return v; }
};

namespace detail {
/// The number j as a V, when it is a whole number V can hold: content never wraps around or
/// loses a fraction silently.
template <class V>
V WholeNumber(const Json& j, const ReadContext& c) {
    using L = std::numeric_limits<V>;
    auto outOfRange = [&] {
        Fail(c, "an integer from " + std::to_string(L::min()) + " to " + std::to_string(L::max()) +
                    " (" + j.dump() + " is out of range)");
    };
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (!std::in_range<V>(u)) outOfRange();
        return static_cast<V>(u);
    }
    if (j.is_number_integer()) {
        const auto n = j.get<long long>();
        if (!std::in_range<V>(n)) outOfRange();
        return static_cast<V>(n);
    }
    if (!j.is_number_float()) Fail(c, "an integer");
    const double d = j.get<double>();
    if (d != std::trunc(d)) Fail(c, "an integer (" + j.dump() + " is not a whole number)");
    // Both bounds are powers of two, so they are exact as doubles: min is -2^digits (0 for
    // unsigned types), and max + 1 is 2^digits.
    if (d < static_cast<double>(L::min()) || d >= std::ldexp(1.0, L::digits)) outOfRange();
    return static_cast<V>(d);
}
}  // namespace detail

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Read(V& v, const Json& j, const ReadContext& c) {
        v = detail::WholeNumber<V>(j, c);
    }
    static Json Write(V v, const WriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Read(V& v, const Json& j, const ReadContext& c) {
        if (!j.is_number()) detail::Fail(c, "a number");
        const double d = j.get<double>();
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<V>::max()))
            detail::Fail(c, "a number in the range of a float (" + j.dump() + " is out of range)");
        v = static_cast<V>(d);
    }
    static Json Write(V v, const WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& v, const Json& j, const ReadContext& c) {
        if (!j.is_string()) detail::Fail(c, "a string");
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v, const WriteContext&) { return v; }
};

namespace detail {
template <size_t N>
void ReadFloats(float (&out)[N], const Json& j, const ReadContext& c, const char* what) {
    if (!ReadContext::Floats(j, out, N)) c.Fail(what);
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static void Read(Vec2& v, const Json& j, const ReadContext& c) {
        float f[2];
        detail::ReadFloats(f, j, c, "[x, y]");
        v = {f[0], f[1]};
    }
    static Json Write(Vec2 v, const WriteContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
    static void Read(Vec3& v, const Json& j, const ReadContext& c) {
        float f[3];
        detail::ReadFloats(f, j, c, "[x, y, z]");
        v = {f[0], f[1], f[2]};
    }
    static Json Write(Vec3 v, const WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Quat> {  // Euler degrees [x, y, z] in content; exact [x, y, z, w] in clones
    static void Read(Quat& v, const Json& j, const ReadContext& c) {
        if (j.is_array() && j.size() == 4) {
            float f[4];
            detail::ReadFloats(f, j, c, "Euler angles [x, y, z] in degrees");
            v = Quat{f[0], f[1], f[2], f[3]}.Normalized();
            return;
        }
        float f[3];
        detail::ReadFloats(f, j, c, "Euler angles [x, y, z] in degrees");
        v = Quat::Euler(f[0], f[1], f[2]);
    }
    static Json Write(Quat q, const WriteContext&) { return Json::array({q.x, q.y, q.z, q.w}); }
    static void Copy(Quat& dst, const Quat& src, const CloneMap&) { dst = src.Normalized(); }
};
template <>
struct FieldCodec<ColorRGBA> {
    static void Read(ColorRGBA& v, const Json& j, const ReadContext& c) {
        if (j.is_array() && j.size() == 3) {
            float f[3];
            detail::ReadFloats(f, j, c, "[r, g, b] or [r, g, b, a]");
            v = {f[0], f[1], f[2], 1.0f};
            return;
        }
        float f[4];
        detail::ReadFloats(f, j, c, "[r, g, b] or [r, g, b, a]");
        v = {f[0], f[1], f[2], f[3]};
    }
    static Json Write(ColorRGBA v, const WriteContext&) {
        return Json::array({v.r, v.g, v.b, v.a});
    }
};

namespace detail {
/// The integer j as a value of E: one of its named enumerators when E has names, else a
/// number its underlying type can hold. Anything else is a content error, so a typo in a
/// number never loads as an enumerator the code has no case for.
template <class E>
long long EnumNumber(const Json& j, const ReadContext& c) {
    using U = std::underlying_type_t<E>;
    if (j.is_number_unsigned() &&
        j.get<unsigned long long>() >
            static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        Fail(c, "an enumerator number (" + j.dump() + " is out of range)");
    const long long n = j.get<long long>();
    if constexpr (HasEnumNames<E>::value) {
        for (auto& [e, name] : EnumNames<E>::values)
            if (static_cast<long long>(e) == n) return n;
        Fail(c, "one of the enumeration's values (" + std::to_string(n) + " is not)");
    } else {
        if (n < static_cast<long long>(std::numeric_limits<U>::min()) ||
            (n > 0 && static_cast<unsigned long long>(n) >
                          static_cast<unsigned long long>(std::numeric_limits<U>::max())))
            Fail(c, "an enumerator number (" + std::to_string(n) + " is out of range)");
    }
    return n;
}
}  // namespace detail

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& v, const Json& j, const ReadContext& c) {
        if (j.is_number_integer()) {
            v = static_cast<E>(detail::EnumNumber<E>(j, c));
        } else if (j.is_string() && EnumFromName(j.get<std::string>(), v)) {
        } else {
            detail::Fail(c, HasEnumNames<E>::value ? "an enumerator name or number"
                                                   : "an enumerator number");
        }
    }
    static Json Write(E v, const WriteContext&) {
        if (const char* n = EnumName(v)) return n;
        return static_cast<long long>(v);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(std::vector<V>& v, const Json& j, const ReadContext& c) {
        if (!j.is_array()) detail::Fail(c, "an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            FieldCodec<V>::Read(v[i], j[i], c.Item(i));
        }
    }
    static void Copy(std::vector<V>& dst, const std::vector<V>& src, const CloneMap& m) {
        dst.clear();  // fresh elements, as a read gives (capacity is kept)
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) CopyValue<V>(dst[i], src[i], m);
    }
    static Json Write(const std::vector<V>& v, const WriteContext& c) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldCodec<V>::Write(e, c));
        return a;
    }
};

template <class V>
struct FieldCodec<std::map<std::string, V>> {
    static void Read(std::map<std::string, V>& v, const Json& j, const ReadContext& c) {
        if (!j.is_object()) detail::Fail(c, "an object");
        v.clear();
        for (auto it = j.begin(); it != j.end(); ++it)
            FieldCodec<V>::Read(v[it.key()], it.value(), c.Field(it.key()));
    }
    static void Copy(std::map<std::string, V>& dst, const std::map<std::string, V>& src,
                     const CloneMap& m) {
        dst.clear();
        for (auto& [k, e] : src) CopyValue<V>(dst[k], e, m);
    }
    static Json Write(const std::map<std::string, V>& v, const WriteContext& c) {
        Json o = Json::object();
        for (auto& [k, e] : v) o[k] = FieldCodec<V>::Write(e, c);
        return o;
    }
};

/// Any JSON value, kept as written: for a record that hands part of itself on to another
/// reader, which checks it there.
template <>
struct FieldCodec<Json> {
    static void Read(Json& v, const Json& j, const ReadContext&) { v = j; }
    static Json Write(const Json& v, const WriteContext&) { return v; }
};

template <class R, class = void>
struct HasValidate : std::false_type {};
template <class R>
struct HasValidate<R, std::void_t<decltype(std::declval<const R&>().Validate(
                          std::declval<const RecordChecks&>()))>> : std::true_type {};

/// Runs a record's Validate (RecordChecks.h), if it has one, against its place `at`.
template <class R>
void ValidateRecord(const R& r, const ReadContext& at) {
    if constexpr (HasValidate<R>::value) r.Validate(RecordChecks(at));
}

/// Plain records with their own Fields (and, where they have limits, a Validate).
template <class R>
struct FieldCodec<R, std::enable_if_t<HasFields<R>::value && !std::is_base_of_v<Component, R>>> {
    static void Read(R& v, const Json& j, const ReadContext& c) {
        FieldsOf<R>().ReadObject(v, j, c);
        ValidateRecord(v, c);
    }
    static Json Write(const R& v, const WriteContext& c) { return FieldsOf<R>().WriteObject(v, c); }
    static void Copy(R& dst, const R& src, const CloneMap& m) {
        FieldsOf<R>().CopyObject(dst, src, m);
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(Ref<GameObject>& v, const Json& j, const ReadContext& c) {
        v = Ref<GameObject>(detail::ResolveObjectRef(j, c));
    }
    static Json Write(const Ref<GameObject>& v, const WriteContext& c) {
        return detail::WriteObjectRef(v.Get(), c);
    }
    static void Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, const CloneMap& m) {
        dst = Ref<GameObject>(m.Object(src.Get()));
    }
};
template <>
struct FieldCodec<Ref<Node>> {
    static void Read(Ref<Node>& v, const Json& j, const ReadContext& c) {
        GameObject* o = detail::ResolveObjectRef(j, c);
        v = Ref<Node>(o ? detail::NodeOf(o) : nullptr);
    }
    static Json Write(const Ref<Node>& v, const WriteContext& c) {
        return detail::WriteObjectRef(v.Get() ? detail::OwnerOf(v.Get()) : nullptr, c);
    }
    static void Copy(Ref<Node>& dst, const Ref<Node>& src, const CloneMap& m) {
        GameObject* o = src.Get() ? m.Object(detail::OwnerOf(src.Get())) : nullptr;
        dst = Ref<Node>(o ? detail::NodeOf(o) : nullptr);
    }
};
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(Ref<T>& v, const Json& j, const ReadContext& c) {
        GameObject* o = detail::ResolveObjectRef(j, c);
        if (!o) {
            v.Reset();
            return;
        }
        Component* found =
            detail::FindComponentOn(o, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
        if (!found) detail::Fail(c, std::string("an object carrying the referenced component"));
        v = Ref<T>(static_cast<T*>(found));
    }
    static Json Write(const Ref<T>& v, const WriteContext& c) {
        return detail::WriteObjectRef(v.Get() ? detail::OwnerOf(v.Get()) : nullptr, c);
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& m) {
        T* s = src.Get();
        // The clone of a component has the source's own type.
        dst = Ref<T>(s ? static_cast<T*>(m.ComponentOf(s)) : nullptr);
    }
};
template <class A>
struct FieldCodec<const A*, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static void Read(const A*& v, const Json& j, const ReadContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) detail::Fail(c, "an asset name");
        const Asset* a = detail::FindAssetAny(j.get<std::string>(), typeid(A));
        if (!a)
            detail::Fail(c,
                         "the name of a loaded asset (\"" + j.get<std::string>() + "\" not found)");
        v = static_cast<const A*>(a);
    }
    static Json Write(const A* v, const WriteContext&) { return v ? Json(v->name) : Json(); }
};

/// A plain record read from j at c: its defaults, every field present, then its checks.
template <class R>
R ReadRecord(const Json& j, const ReadContext& c) {
    R r{};
    FieldCodec<R>::Read(r, j, c);
    return r;
}

/// One value read with its field codec, for readers that walk their own JSON: the same
/// forms and the same messages as a template's fields.
template <class V>
V ReadValue(const Json& j, const ReadContext& c) {
    V v{};
    FieldCodec<V>::Read(v, j, c);
    return v;
}

}  // namespace platform
