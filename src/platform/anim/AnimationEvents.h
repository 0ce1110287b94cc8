#pragma once
// The table of timed-event handlers: which component classes answer which event name.
//
//   // in the component's .cpp, at namespace scope:
//   [[maybe_unused]] static const bool kTouch =
//       platform::AnimationEvents::Register<RookieNight>("Touch", &RookieNight::Touch);
//
// Handlers are `void (T::*)(const std::string& arg)` or `void (T::*)()`; T derives from
// Component. A handler registered for a base class serves every derived class (matched
// with dynamic_cast), so UnitBace's "Touch" reaches every unit kind.
//
// Dispatch (Animator, when playback crosses an event): every component of the animator's
// object, in component order, enabled or not, receives the event once:
//   - through the first handler (in registration order) registered for that name whose
//     class it is; register a name once per class hierarchy (a handler bound to a virtual
//     member reaches the overrides),
//   - or, when none matches it, through Component::OnAnimationEvent(function, arg).
// Components added during dispatch wait for the next event; the object's children do not
// receive it.
//
// Validation: clips are checked at load against the registered names, so an event whose
// function nobody registered is a content error. Names served only by OnAnimationEvent
// overrides are made known with Declare(name). Registration is meant for static
// initialisers (before content is loaded); it is not thread-safe and never needs to be.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class Component;
class GameObject;

class AnimationEvents {
public:
    template <class T>
    static bool Register(const char* function, void (T::*handler)(const std::string&)) {
        static_assert(std::is_base_of_v<Component, T>);
        Handler h;
        h.match = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        h.call = &CallWithArg<T>;
        static_assert(sizeof(handler) <= sizeof(h.fn));
        StoreMember(h, handler);
        Add(function, h);
        return true;
    }
    template <class T>
    static bool Register(const char* function, void (T::*handler)()) {
        static_assert(std::is_base_of_v<Component, T>);
        Handler h;
        h.match = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        h.call = &CallNoArg<T>;
        static_assert(sizeof(handler) <= sizeof(h.fn));
        StoreMember(h, handler);
        Add(function, h);
        return true;
    }
    /// Makes a name valid in clips without a typed handler (served by OnAnimationEvent).
    static bool Declare(const char* function);

    /// True when the name was registered or declared.
    static bool IsKnown(std::string_view function);
    /// Every known name, sorted (for error messages and tools).
    static std::vector<std::string> Names();

    /// Delivers one event to the components of obj as described above. Returns the number
    /// of components that took it (a typed handler ran, or OnAnimationEvent returned true).
    static int Dispatch(GameObject& obj, const std::string& function, const std::string& arg);

private:
    struct Handler {
        void* (*match)(Component*) = nullptr;  // the component as T*, or nullptr
        void (*call)(void* self, const unsigned char* fn, const std::string& arg) = nullptr;
        alignas(std::max_align_t) unsigned char fn[2 * sizeof(void*)] = {};
    };
    template <class M>
    static void StoreMember(Handler& h, M m) {
        static_assert(std::is_trivially_copyable_v<M>);
        std::memcpy(h.fn, &m, sizeof(M));
    }
    template <class T>
    static void CallWithArg(void* self, const unsigned char* fn, const std::string& arg) {
        void (T::*m)(const std::string&);
        std::memcpy(&m, fn, sizeof(m));
        (static_cast<T*>(self)->*m)(arg);
    }
    template <class T>
    static void CallNoArg(void* self, const unsigned char* fn, const std::string&) {
        void (T::*m)();
        std::memcpy(&m, fn, sizeof(m));
        (static_cast<T*>(self)->*m)();
    }
    static void Add(const char* function, const Handler& h);
};

}  // namespace platform
