#pragma once
// Optional names for enumerations used in content. Specialise EnumNames<E> with
//   static constexpr std::pair<E, const char*> values[] = {{E::a, "a"}, ...};
// and content may spell the enumerator by name as well as by number; values are written
// back by name.
#include <string_view>
#include <utility>

namespace platform {

template <class E>
struct EnumNames;  // not defined: numbers only

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};

/// Name of an enumerator, or nullptr when it has none.
template <class E>
const char* EnumName(E v) {
    if constexpr (HasEnumNames<E>::value) {
        for (auto& [e, n] : EnumNames<E>::values)
            if (e == v) return n;
    }
    return nullptr;
}
template <class E>
bool EnumFromName(std::string_view name, E& out) {
    if constexpr (HasEnumNames<E>::value) {
        for (auto& [e, n] : EnumNames<E>::values)
            if (name == n) {
                out = e;
                return true;
            }
    }
    return false;
}

}  // namespace platform
