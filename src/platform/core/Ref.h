#pragma once
// Weak reference to a GameObject, a Node or a Component. Reads as empty (nullptr) once its
// target is destroyed (at the end-of-frame destruction point), never dangles. This is the
// only kind of reference that may be kept across frames.
#include <type_traits>

#include "platform/core/Check.h"
#include "platform/core/Handle.h"
#include "platform/core/StandIn.h"

namespace platform {

class GameObject;
class Node;
class Component;

namespace detail {
Handle HandleOf(const GameObject* o);
Handle HandleOf(const Component* c);
Handle HandleOf(const Node* n);  // a node lives and dies with its object
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), handle_(p ? detail::HandleOf(p) : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}

    /// The target, or nullptr when empty or destroyed.
    T* Get() const { return ptr_ && HandleSlots::Alive(handle_) ? ptr_ : nullptr; }
    /// Reaching through an empty or destroyed Ref is a programmer error: test it first. In
    /// Release the failed check is logged and the call lands on an inert stand-in of T
    /// (StandIn.h), never a null.
    T* operator->() const {
        T* p = Get();
        if (RR_CHECK(p, "Ref: reaching through an empty or destroyed reference")) return p;
        return detail::StandIn<T>();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        ptr_ = nullptr;
        handle_ = {};
    }
    Handle handle() const { return handle_; }

private:
    T* ptr_ = nullptr;
    Handle handle_;
};

}  // namespace platform
