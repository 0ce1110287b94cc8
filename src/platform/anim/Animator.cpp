/*
 * Plays a controller's layered state machines over time and delivers the clip events that playback
 * passes. Bind builds the runtime arrays from the controller; the parameter and state calls, like
 * Advance, first go through EnsureBound, so a changed controller field takes effect at the next
 * call. Advance runs each layer through AdvanceLayer: at most one immediate transition, then moves
 * that exit-time transitions split and FireUpTo walks event by event. Enter is the one way into a
 * state and sets clip, time and event cursor together. Handlers can call back into these methods,
 * so playback checks its state again after each dispatch.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

RR_REGISTER_COMPONENT(Animator);

namespace {
const std::string kEmpty;
// States without clip run as a clip of this length, as authors of empty states expect.
constexpr double kEmptyStateLength = 1.0;
}  // namespace

// ---------------------------------------------------------------- lifecycle

void Animator::Awake() {
    // Drawn here rather than in OnEnable, so that disabling and enabling again keeps the
    // animator's place in the update order.
    if (World* w = gameObject().world())
        creationOrder_ = w->System<AnimationSystem>().NextCreationOrder();
    if (overrideController)
        // Content tables live as long as the process: share them without ownership.
        SetOverrides(std::shared_ptr<const AnimatorOverrideController>(
            overrideController, [](const AnimatorOverrideController*) {}));
    EnsureBound();
}

void Animator::OnEnable() {
    if (World* w = gameObject().world()) w->System<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
    if (World* w = gameObject().world())
        if (auto* s = w->FindSystem<AnimationSystem>()) s->Remove(this);
}

// ---------------------------------------------------------------- binding

const AnimatorController* Animator::runtimeController() const { return controller; }

void Animator::EnsureBound() const {
    // Const because plain getters, too, must see a controller changed since the last call. A null
    // controller ends up with empty arrays.
    if (bound_ != controller || (controller && layers_.size() != controller->layers.size()))
        const_cast<Animator*>(this)->Bind(controller);
}

void Animator::Bind(const AnimatorController* c) {
    // Set first, because Enter reads the states through bound_. Nothing carries over from the
    // previous controller, not even parameters of the same name.
    bound_ = c;
    // Both arrays span all parameters of whatever type, so one parameter index is valid in either.
    bools_.assign(c ? c->parameters.size() : 0, 0);
    floats_.assign(c ? c->parameters.size() : 0, 0.0f);
    if (c)
        for (size_t i = 0; i < c->parameters.size(); ++i) {
            bools_[i] = c->parameters[i].defaultBool ? 1 : 0;
            floats_[i] = c->parameters[i].defaultFloat;
        }
    layers_.assign(c ? c->layers.size() : 0, LayerState{});
    for (size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].weight = c->layers[i].defaultWeight;
        Enter(static_cast<int>(i), c->layers[i].defaultState, 0.0);
    }
}

void Animator::Rebind() { Bind(controller); }

void Animator::SetOverrides(std::shared_ptr<const AnimatorOverrideController> table) {
    // Installed before a rebind, so that Bind's Enter calls already resolve their clips through
    // the new table.
    overrides_ = std::move(table);
    if (overrides_ && overrides_->base && overrides_->base != controller)
        controller = overrides_->base;
    EnsureBound();
    for (auto& ls : layers_) RefreshClip(ls);
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
    EnsureBound();
    if (!bound_) return -1;
    int i = bound_->FindParameter(name);
    // A name of another type counts as unknown; this keeps SetBool from setting a trigger, though
    // both live in bools_.
    if (i < 0 || bound_->parameters[i].type != type) return -1;
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = ParameterIndex(name, AnimatorParameterType::Bool);
    if (i >= 0) bools_[i] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && bools_[i];
}
void Animator::SetFloat(std::string_view name, float value) {
    int i = ParameterIndex(name, AnimatorParameterType::Float);
    if (i >= 0) floats_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? floats_[i] : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    int i = ParameterIndex(name, AnimatorParameterType::Trigger);
    if (i >= 0) bools_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    int i = ParameterIndex(name, AnimatorParameterType::Trigger);
    if (i >= 0) bools_[i] = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Trigger);
    return i >= 0 && bools_[i];
}
bool Animator::HasParameter(std::string_view name) const {
    EnsureBound();
    return bound_ && bound_->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- states

const AnimationClip* Animator::ResolveClip(const AnimatorState& s) const {
    // A table applies only while its base is the bound controller. If the controller field later
    // points elsewhere, the table stays installed but the states' own clips play.
    if (overrides_ && overrides_->base == bound_) return overrides_->ClipFor(s);
    return s.clip;
}

double Animator::LengthOf(const AnimationClip* clip) const {
    return clip ? static_cast<double>(clip->length) : kEmptyStateLength;
}

// Points the cursor at the first event still to fire at ls.time. ls must be an element of layers_,
// since its index comes from its address, and its state, clip and time must be set. The scan
// relies on events in time order. Example: a looping 2 s clip at time 5 gives loop 2 and local
// time 1; with events at 0.5, 1 and 1.5 the cursor becomes 1 with includeCurrent and 2 without.
void Animator::SeatEventCursor(LayerState& ls, bool includeCurrent) {
    ls.eventLoop = 0;
    ls.nextEvent = 0;
    if (!ls.clip || ls.clip->events.empty()) return;
    const auto& ev = ls.clip->events;
    double len = LengthOf(ls.clip);
    const AnimatorState& s = bound_->layers[&ls - layers_.data()].states[ls.state];
    double local = ls.time;
    if (s.loop) {
        ls.eventLoop = static_cast<int64_t>(std::floor(ls.time / len));
        local = ls.time - static_cast<double>(ls.eventLoop) * len;
    }
    size_t i = 0;
    while (i < ev.size() && (includeCurrent ? ev[i].time < local : ev[i].time <= local)) ++i;
    ls.nextEvent = i;
}

// The steps build on each other: the clip gives the length, the length the time, the time the
// cursor. On a 2 s clip, normalizedTime 2.5 starts a looping state at 5 s, while a non-looping one
// is held to 1 and starts at 2 s.
void Animator::Enter(int layer, int state, double normalizedTime) {
    LayerState& ls = layers_[layer];
    const AnimatorState& s = bound_->layers[layer].states[state];
    ls.state = state;
    ls.clip = ResolveClip(s);
    // Tells a FireUpTo in progress that the layer was entered anew, even with the same state and
    // clip.
    ls.generation++;
    double nt = std::max(0.0, normalizedTime);
    if (!s.loop) nt = std::min(nt, 1.0);
    ls.time = nt * LengthOf(ls.clip);
    SeatEventCursor(ls, true);
}

// Time is kept in seconds, not as a fraction: 1.5 s into a 2 s clip stays 1.5 s in a 3 s one, so
// normalised time drops from 0.75 to 0.5.
void Animator::RefreshClip(LayerState& ls) const {
    if (ls.state < 0) return;
    const AnimatorState& s = bound_->layers[&ls - layers_.data()].states[ls.state];
    const AnimationClip* c = ResolveClip(s);
    if (c == ls.clip) return;
    // The table changed under a playing state: keep the time, play on with the new clip's
    // events from here (those at the current instant count as passed).
    ls.clip = c;
    if (!s.loop) ls.time = std::min(ls.time, LengthOf(c));
    const_cast<Animator*>(this)->SeatEventCursor(ls, false);
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    EnsureBound();
    if (!bound_ || layer < 0 || layer >= layerCount()) return false;
    int s = bound_->layers[layer].FindState(state);
    if (s < 0) return false;
    // Called from an event handler of the same layer, this ends that layer's playback for the
    // frame; the new state starts moving at the next Advance.
    Enter(layer, s, std::isfinite(normalizedTime) ? normalizedTime : 0.0);
    return true;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    EnsureBound();
    if (!bound_ || layer < 0 || layer >= layerCount()) return false;
    return bound_->layers[layer].states[layers_[layer].state].name == state;
}

const std::string& Animator::CurrentStateName(int layer) const {
    EnsureBound();
    if (!bound_ || layer < 0 || layer >= layerCount()) return kEmpty;
    return bound_->layers[layer].states[layers_[layer].state].name;
}

float Animator::GetNormalizedTime(int layer) const {
    EnsureBound();
    if (!bound_ || layer < 0 || layer >= layerCount()) return 0.0f;
    const LayerState& ls = layers_[layer];
    return static_cast<float>(ls.time / LengthOf(ls.clip));
}

const AnimationClip* Animator::CurrentClip(int layer) const {
    EnsureBound();
    if (!bound_ || layer < 0 || layer >= layerCount()) return nullptr;
    return layers_[layer].clip;
}

const std::string& Animator::CurrentClipName(int layer) const {
    const AnimationClip* c = CurrentClip(layer);
    return c ? c->name : kEmpty;
}

// ---------------------------------------------------------------- layers

int Animator::GetLayerIndex(std::string_view name) const {
    EnsureBound();
    return bound_ ? bound_->FindLayer(name) : -1;
}

const std::string& Animator::GetLayerName(int layer) const {
    EnsureBound();
    if (!bound_ || layer < 0 || layer >= layerCount()) return kEmpty;
    return bound_->layers[layer].name;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureBound();
    // Without a controller there are no layers, so the range test covers that case. NaN is refused
    // here because clamp would let it through.
    if (layer < 0 || layer >= layerCount() || !std::isfinite(weight)) return;
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    EnsureBound();
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return layers_[layer].weight;
}

// ---------------------------------------------------------------- playback

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold, and an empty list holds, which lets an exit-time transition do
    // without conditions.
    for (const AnimatorCondition& c : t.conditions) {
        switch (c.mode) {
            case AnimatorConditionMode::IsTrue:
            case AnimatorConditionMode::TriggerSet:
                if (!bools_[c.parameter]) return false;
                break;
            case AnimatorConditionMode::IsFalse:
                if (bools_[c.parameter]) return false;
                break;
            case AnimatorConditionMode::Greater:
                // Negated so that a NaN parameter fails this test, and the one for Less as well.
                if (!(floats_[c.parameter] > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(floats_[c.parameter] < c.threshold)) return false;
                break;
        }
    }
    return true;
}

// Clears just the triggers this transition tests; others that are set stay pending.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (c.mode == AnimatorConditionMode::TriggerSet) bools_[c.parameter] = 0;
}

const AnimatorTransition* Animator::PickImmediate(int layer) const {
    const AnimatorLayer& l = bound_->layers[layer];
    int current = layers_[layer].state;
    for (const AnimatorTransition& t : l.anyStateTransitions) {
        // Without this skip, an "any" transition on a bool that stays true would restart its own
        // target every frame.
        if (t.to == current && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) return &t;
    }
    for (const AnimatorTransition& t : l.states[current].transitions)
        if (!t.hasExitTime && ConditionsHold(t)) return &t;
    return nullptr;
}

float Animator::StateSpeed(const AnimatorState& s) const {
    float v = speed * s.speed;
    if (s.speedParameter >= 0) v *= floats_[s.speedParameter];
    // Clips never run backwards; a negative or broken factor freezes the state.
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}

bool Animator::StillRunning() const { return bound_ == controller && isActiveAndEnabled(); }

// An event's moment is loop number times length plus its own time. With an event at 0.5 in a
// looping 2 s clip, pending in loop 0, and until at 5, it fires at 0.5, 2.5 and 4.5; the one at
// 6.5 stays under the cursor for a later call. An event exactly at until fires.
bool Animator::FireUpTo(int layer, double until, uint32_t generation, bool deliver) {
    LayerState& ls = layers_[layer];
    if (!ls.clip || ls.clip->events.empty()) return true;
    const AnimationClip* clip = ls.clip;
    const auto& ev = clip->events;
    const double len = LengthOf(clip);
    const bool loop = bound_->layers[layer].states[ls.state].loop;
    while (true) {
        if (ls.nextEvent >= ev.size()) {
            if (!loop) return true;
            ls.eventLoop++;
            ls.nextEvent = 0;
        }
        double at = static_cast<double>(ls.eventLoop) * len + ev[ls.nextEvent].time;
        if (at > until) return true;
        const AnimationEvent& e = ev[ls.nextEvent];
        // Moved on before the dispatch, so an animator stopped by the handler does not fire the
        // same event again when it resumes.
        ls.nextEvent++;
        if (!deliver) continue;
        // Playback stands at the event while its handlers run: a handler that stops the
        // animator leaves it here, and it goes on from here when it runs again.
        ls.time = std::max(ls.time, at);
        AnimationEvents::Dispatch(gameObject(), e.function, e.arg);
        // The handler may have replaced this animator's whole runtime (controller change)
        // or switched this layer: the old state's remaining events are void.
        if (!StillRunning() || layers_.size() <= static_cast<size_t>(layer)) return false;
        // The generation catches a state entered again with the same clip; the clip comparison
        // catches a swap through the override table, which leaves the generation as it was.
        if (layers_[layer].generation != generation || layers_[layer].clip != clip) return false;
    }
}

void Animator::AdvanceLayer(int layer, double deltaTime) {
    const AnimatorLayer& l = bound_->layers[layer];
    // 1. Transitions without exit time.
    if (const AnimatorTransition* t = PickImmediate(layer)) {
        // Done once per frame, before time moves. Entering at 0 leaves an event at time 0 pending,
        // and the move below fires it.
        ConsumeTriggers(*t);
        Enter(layer, t->to, 0.0);
    }
    double remaining = deltaTime;
    for (int switches = 0;;) {
        LayerState& ls = layers_[layer];
        RefreshClip(ls);
        const AnimatorState& s = l.states[ls.state];
        const double len = LengthOf(ls.clip);
        const double rate = StateSpeed(s);
        // Layer 0 delivers at any weight. The value holds for one pass, so a weight changed by a
        // handler counts from the next.
        const bool deliver = layer == 0 || ls.weight > 0;
        // In clip seconds: from 0.75 with 0.5 s left at rate 2 the target is 1.75, cut to 1 in a
        // non-looping 1 s clip.
        double target = ls.time + remaining * rate;
        if (!s.loop) target = std::min(target, len);
        // 2. The earliest exit-time transition that holds and whose point this move reaches.
        const AnimatorTransition* exitBy = nullptr;
        double exitAt = 0;
        // An exit time of 0.75 on a 2 s clip lies at 1.5 s. A point already passed counts as the
        // current time, so the transition fires once its conditions hold, without waiting for the
        // next loop. Equal points go to the first listed. Conditions are read before the events
        // below fire, so a parameter set by their handlers does not alter this choice.
        for (const AnimatorTransition& t : s.transitions) {
            if (!t.hasExitTime) continue;
            double point = std::min(static_cast<double>(t.exitTime) * len, s.loop ? INFINITY : len);
            double at = std::max(point, ls.time);
            if (at > target || !ConditionsHold(t)) continue;
            if (!exitBy || at < exitAt) {
                exitBy = &t;
                exitAt = at;
            }
        }
        double end = exitBy ? exitAt : target;
        // 3. Events up to there.
        uint32_t generation = ls.generation;
        const double start = ls.time;
        if (!FireUpTo(layer, end, generation, deliver)) return;
        LayerState& after = layers_[layer];
        double moved = end - start;
        after.time = end;
        if (!exitBy) return;
        // Converts clip seconds back to frame time: 0.25 clip seconds at rate 2 use up 0.125 s, so
        // 0.5 s leaves 0.375 s for the next state.
        remaining = rate > 0 ? std::max(0.0, remaining - moved / rate) : 0.0;
        ConsumeTriggers(*exitBy);
        Enter(layer, exitBy->to, 0.0);
        // Two states that exit into each other at time 0 would otherwise loop forever. The rest of
        // the delta is dropped.
        if (++switches >= kMaxSwitchesPerFrame) return;
    }
}

void Animator::Advance(float deltaTime) {
    EnsureBound();
    // Written so that NaN is refused along with negative values. A delta of 0 still takes
    // transitions and fires events due at the current time.
    if (!bound_ || !(deltaTime >= 0)) return;
    const AnimatorController* running = bound_;
    for (size_t i = 0; i < layers_.size(); ++i) {
        AdvanceLayer(static_cast<int>(i), deltaTime);
        // The second test catches a handler that changed the controller and already had it bound,
        // when StillRunning alone would see the two match.
        if (!StillRunning() || bound_ != running) return;
    }
}

}  // namespace platform
