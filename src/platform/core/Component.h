#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle, in the order the world calls it:
//   Awake        once, right after the object is built (Instantiate, AddComponent, scene
//                load), whether or not the object is active. Templates never get it.
//   OnEnable     each time the component becomes enabled while its object is active in the
//                hierarchy (also right after Awake when it already is).
//   Start        once, before the first Update/FixedUpdate it receives (i.e. the first time
//                it is active and enabled at a frame's start pass).
//   FixedUpdate  every fixed step (0.02 s of scaled time) while active and enabled.
//   OnTrigger*/OnCollisionEnter  from the physics step right after the fixed callbacks.
//   Update       every frame while active and enabled.
//   LateUpdate   every frame after animation.
//   OnGUI        in the GUI pass (once per repaint).
//   OnPointer*   pointer press / drag / release routed to a UI control; OnMouse* for a
//                collider under the pointer (see the UI system's documentation).
//   OnDisable    when disabled or its object leaves the active hierarchy, and before
//                OnDestroy when destroyed while active.
//   OnDestroy    once, at the frame's destruction point.
// Callbacks run in creation order of the components. Components may create and destroy
// objects from any callback: new components start next pass, destruction is deferred.
//
// Scheduling: named delayed and repeating calls of the component's own member functions,
// on scaled time. They keep running while the object is inactive and are cancelled when
// the component is destroyed. Names must have static storage (string literals).
// Routines (C++20 coroutines, see Routine.h) stop when the object is deactivated or
// destroyed.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

// Whether class T overrides Component's `name` (whose member pointer type is `Hook`): an
// override changes the class the member pointer belongs to. One T cannot name (a private
// override) counts as overridden, so it is always called.
#define RR_CLASS_OVERRIDES(T, name, Hook)                     \
    [] {                                                      \
        if constexpr (requires { &T::name; })                 \
            return !std::is_same_v<decltype(&T::name), Hook>; \
        else                                                  \
            return true;                                      \
    }()

namespace platform {

class GameObject;
class Node;
class Collider;
struct PointerEventData;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Node& transform() const;
    const std::string& name() const;
    /// Registered type name ("UnitBace"), or "" for an unregistered type.
    const char* TypeName() const;
    Handle handle() const { return handle_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Components on the same object / its children (see GameObject for the contracts).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // --- lifecycle hooks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    /// UI control handlers; data is nullptr when code (not a pointer) presses the control.
    virtual void OnPointerDown(PointerEventData* /*data*/) {}
    virtual void OnDrag(PointerEventData* /*data*/) {}
    virtual void OnPointerUp(PointerEventData* /*data*/) {}
    /// Collider pointer handlers: press on this object's collider, the pointer leaving it,
    /// release after a press on it (wherever the pointer then is).
    virtual void OnMouseDown() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseUp() {}
    /// Called with the animator's timed-event text when no typed handler is registered
    /// for a name (see the animation system). Return false if the event is unknown.
    virtual bool OnAnimationEvent(const std::string& /*function*/, const std::string& /*arg*/) {
        return false;
    }

    // --- scheduling ---
    template <class T>
    void Invoke(const char* name, float delay, void (T::*fn)()) {
        static_assert(std::is_base_of_v<Component, T>);
        Schedule(name, delay, -1.0f, static_cast<Method>(fn));
    }
    template <class T>
    void InvokeRepeating(const char* name, float delay, float period, void (T::*fn)()) {
        static_assert(std::is_base_of_v<Component, T>);
        Schedule(name, delay, period, static_cast<Method>(fn));
    }
    void CancelInvoke();
    void CancelInvoke(const char* name);
    bool IsInvoking() const;
    bool IsInvoking(const char* name) const;

    /// Runs the routine until its first wait right away, then from the routine phase.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    using Method = void (Component::*)();

    /// The physics calls a component class overrides, as bits. The physics system sends a
    /// component only the calls its class handles, and does not track trigger pairs whose
    /// objects have no component handling any trigger call.
    enum PhysicsCall : uint8_t {
        kTriggerEnterCall = 1,
        kTriggerStayCall = 2,
        kTriggerExitCall = 4,
        kCollisionEnterCall = 8,
        kTriggerCalls = 7,
        kAllPhysicsCalls = 15,
    };
    /// Bits of the calls this component handles; all of them for a component built by a
    /// path that did not say (GameObject::AddComponent and the component registry do).
    uint8_t physicsCalls() const { return physicsCalls_; }
    /// The calls class T overrides, found from the type of &T::OnTriggerEnter and the rest
    /// (an override changes the class the member pointer belongs to).
    template <class T>
    static constexpr uint8_t PhysicsCallsOf() {
        using Hook = void (Component::*)(Collider&);
        return (RR_CLASS_OVERRIDES(T, OnTriggerEnter, Hook) ? kTriggerEnterCall : 0) |
               (RR_CLASS_OVERRIDES(T, OnTriggerStay, Hook) ? kTriggerStayCall : 0) |
               (RR_CLASS_OVERRIDES(T, OnTriggerExit, Hook) ? kTriggerExitCall : 0) |
               (RR_CLASS_OVERRIDES(T, OnCollisionEnter, Hook) ? kCollisionEnterCall : 0);
    }

    /// The per-frame callbacks a component class overrides, as bits: the world's passes
    /// skip components whose class leaves that callback empty (most of a fight's pooled
    /// effects and shots override one or none of the four).
    enum FrameCall : uint8_t {
        kFixedUpdateCall = 1,
        kUpdateCall = 2,
        kLateUpdateCall = 4,
        kOnGUICall = 8,
        kAllFrameCalls = 15,
    };
    uint8_t frameCalls() const { return frameCalls_; }
    template <class T>
    static constexpr uint8_t FrameCallsOf() {
        using Hook = void (Component::*)();
        return (RR_CLASS_OVERRIDES(T, FixedUpdate, Hook) ? kFixedUpdateCall : 0) |
               (RR_CLASS_OVERRIDES(T, Update, Hook) ? kUpdateCall : 0) |
               (RR_CLASS_OVERRIDES(T, LateUpdate, Hook) ? kLateUpdateCall : 0) |
               (RR_CLASS_OVERRIDES(T, OnGUI, Hook) ? kOnGUICall : 0);
    }
    /// Records on a freshly made T which physics calls and per-frame callbacks its class
    /// overrides.
    template <class T>
    static void NoteOverriddenCalls(T& c) {
        static_assert(std::is_base_of_v<Component, T>);
        Component& base = c;
        base.physicsCalls_ = PhysicsCallsOf<T>();
        base.frameCalls_ = FrameCallsOf<T>();
    }

private:
    friend class GameObject;
    friend class World;
    friend class ObjectBuilder;
    void Schedule(const char* name, float delay, float period, Method fn);

    GameObject* owner_ = nullptr;
    Handle handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and no OnDisable since
    bool destroyed_ = false;
    uint8_t physicsCalls_ = kAllPhysicsCalls;
    uint8_t frameCalls_ = kAllFrameCalls;
};

}  // namespace platform

#undef RR_CLASS_OVERRIDES

// The GetComponent templates above are defined with GameObject; pulling it in here means
// every file that uses them sees their definitions.
#include "platform/core/GameObject.h"
