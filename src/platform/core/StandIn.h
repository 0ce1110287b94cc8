#pragma once
// What a Release build hands a caller that reaches through an empty Ref (Ref.h), in place of
// a null it would crash on: an inert stand-in of the type asked for. The stand-ins live on one
// template object outside every world, made on first need and kept for the program's life; a
// call on one changes only the stand-in, which takes part in no step, query or draw. Debug
// builds and the tests stop at the failed check instead, so no stand-in is ever made there.
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/GameObject.h"

namespace platform::detail {

/// The template object the stand-ins sit on (its node is the stand-in node).
GameObject& StandInObject();
/// The stand-in component of `type`, made by `make` the first time it is asked for.
Component& StandInComponent(const std::type_info& type, std::unique_ptr<Component> (*make)());

template <class T>
[[gnu::cold, gnu::noinline]] T* StandIn() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, GameObject>) {
        return &StandInObject();
    } else if constexpr (std::is_same_v<U, Node>) {
        return &StandInObject().transform();
    } else {
        static_assert(std::is_base_of_v<Component, U>,
                      "a Ref holds an object, a node or a component");
        static_assert(!std::is_abstract_v<U>,
                      "reach through a Ref of an abstract component type with Get()");
        static U* const standIn = static_cast<U*>(&StandInComponent(
            typeid(U), []() -> std::unique_ptr<Component> { return std::make_unique<U>(); }));
        return standIn;
    }
}

}  // namespace platform::detail
