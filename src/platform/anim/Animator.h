#pragma once
// Runs an AnimatorController on one object: parameters, the current state of each layer,
// its time, and the clip events that playback crosses.
//
// Fields (content): "controller" (AnimatorController name), "overrideController" (optional
// AnimatorOverrideController name: installed at Awake; when "controller" is null its base
// is used), "speed" (a factor on every layer, >= 0).
//
// When it advances: the AnimationSystem calls Advance(Time::deltaTime()) for every enabled
// animator of an active object, in creation order, in the world's animation phase. At
// time scale 0 nothing moves. Disabled or inactive animators keep their state and
// parameters and go on from there when enabled again.
//
// One layer, one frame:
//   1. transitions without exit time: "any" first, then the current state's, in order;
//      the first that holds switches at once (its triggers are consumed).
//   2. the clip time moves by delta * animator speed * state speed * speed parameter.
//      A transition with an exit time that holds splits the move at its exit point: the
//      events up to that point fire, the state switches and the rest of the delta plays
//      in the new state (at most kMaxSwitchesPerFrame such switches per layer and frame).
//   3. every event whose time the move reaches fires once: a frame that spans several
//      events or whole loops fires each of them once per loop, in time order. An event at
//      the time a state is entered fires (also when the state is frozen at speed 0); an
//      event at exactly the clip's length of a non-looping clip fires once.
//   Events fire only from layers whose weight is above 0; layers of weight 0 still run
//   their state machine and pass their events by silently.
//
// Normalised time: clip time / clip length. It grows past 1 in looping states (the integer
// part counts completed loops) and stops at 1 in non-looping states. A state without clip
// runs as a 1 s clip.
//
// Re-entrancy: event handlers may do anything: Play, set parameters, change layer
// weights, disable or destroy the object or the animator. The event being delivered
// finishes on every component; then, if the handler switched the layer's state (Play or
// a new controller), no further event of the old state fires this frame, and if the
// animator was disabled or its object deactivated, the animator stops where that event
// stands and goes on from there once it runs again. Destroying the object is deferred to
// the frame's destruction point like everywhere in the world: until then it plays on.
//
// Unknown names: Set*/Get* on a parameter the controller lacks (or of another kind) do
// nothing and read false / 0; Play of an unknown state or layer does nothing and returns
// false. Content errors are reported at load, never here.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace platform {

class AnimationClip;

class Animator : public Component {
public:
    static constexpr int kMaxSwitchesPerFrame = 8;

    const AnimatorController* controller = nullptr;
    const AnimatorOverrideController* overrideController = nullptr;
    float speed = 1.0f;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("controller", &Animator::controller)
            .Field("overrideController", &Animator::overrideController)
            .Field("speed", &Animator::speed);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- parameters ---
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    /// Stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // --- states ---
    /// Switches the layer to the state at once, at normalizedTime (0..1 of one loop;
    /// clamped to >= 0, and to 1 for non-looping states). Restarts a state already
    /// playing. False (and nothing changes) when the layer or state is unknown.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    bool IsInState(std::string_view state, int layer = 0) const;
    /// "" when there is no controller or no such layer.
    const std::string& CurrentStateName(int layer = 0) const;
    /// See the header comment; 0 when there is no controller or no such layer.
    float GetNormalizedTime(int layer = 0) const;
    /// The clip the layer's current state plays (after overrides); nullptr when none.
    const AnimationClip* CurrentClip(int layer = 0) const;
    /// Name of CurrentClip, "" when none.
    const std::string& CurrentClipName(int layer = 0) const;

    // --- layers ---
    int layerCount() const { return static_cast<int>(layers_.size()); }
    /// -1 when unknown.
    int GetLayerIndex(std::string_view name) const;
    const std::string& GetLayerName(int layer) const;
    /// Clamped to 0..1; ignored for unknown layers.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // --- overrides ---
    /// Plays the table's clips in place of the controller's; nullptr removes the table.
    /// A table on another controller also switches the animator to that controller
    /// (which resets parameters and states). Playing states keep their time.
    void SetOverrides(std::shared_ptr<const AnimatorOverrideController> table);
    /// The installed table, empty when none.
    const std::shared_ptr<const AnimatorOverrideController>& overrides() const {
        return overrides_;
    }
    /// The controller actually running (the field, or the override table's base).
    const AnimatorController* runtimeController() const;

    /// Back to the controller's defaults: parameters, default states, layer weights.
    void Rebind();

    /// Moves playback by deltaTime seconds (>= 0) and fires the events crossed. The
    /// animation system calls it; tests and tools may call it directly.
    void Advance(float deltaTime);

private:
    struct LayerState {
        int state = -1;
        double time = 0;  // clip seconds since the state was entered (+ start)
        const AnimationClip* clip = nullptr;
        int64_t eventLoop = 0;  // loop of the next pending event
        size_t nextEvent = 0;   // index of the next pending event in clip->events
        float weight = 1.0f;
        uint32_t generation = 0;  // bumped on every state entry
    };

    /// Makes the runtime match the controller in use (after a field change).
    void EnsureBound() const;
    void Bind(const AnimatorController* c);
    int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
    const AnimationClip* ResolveClip(const AnimatorState& s) const;
    double LengthOf(const AnimationClip* clip) const;
    void Enter(int layer, int state, double normalizedTime);
    void SeatEventCursor(LayerState& ls, bool includeCurrent);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    /// The first transition without exit time that may fire now, or nullptr.
    const AnimatorTransition* PickImmediate(int layer) const;
    float StateSpeed(const AnimatorState& s) const;
    /// Fires pending events up to clip time `until`. False when playback of this layer
    /// must stop for this frame (state switched, animator stopped).
    bool FireUpTo(int layer, double until, uint32_t generation, bool deliver);
    bool StillRunning() const;
    void AdvanceLayer(int layer, double deltaTime);
    /// Picks up a clip change made through the override table.
    void RefreshClip(LayerState& ls) const;

    friend class AnimationSystem;
    uint64_t creationOrder_ = 0;
    bool registered_ = false;

    mutable const AnimatorController* bound_ = nullptr;
    std::shared_ptr<const AnimatorOverrideController> overrides_;
    mutable std::vector<uint8_t> bools_;  // bools and triggers, by parameter index
    mutable std::vector<float> floats_;   // by parameter index
    mutable std::vector<LayerState> layers_;
};

}  // namespace platform
