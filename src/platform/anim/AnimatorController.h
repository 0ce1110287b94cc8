#pragma once
// An animator controller: parameters, layers, states and transitions, read from
// content/anim/**/*.json. Immutable after loading and alive for the whole process (raw
// const pointers are safe). Animators (Animator.h) run one instance of it each.
//
// ---------------------------------------------------------------------------------------
// Content format (content/anim/**/*.json)
// ---------------------------------------------------------------------------------------
// Every file is one object with any of three arrays; all names are unique per kind
// across all files:
//
//   { "clips": [ <clip>, ... ],
//     "controllers": [ <controller>, ... ],
//     "overrideControllers": [ <override>, ... ] }
//
// Loading order: the clips of every file first, then every file's controllers, then every
// file's override tables, so a controller may name a clip from any file. Files are read in
// sorted path order; a clip's "base" must name a clip defined earlier in that order (in
// an earlier file or earlier in the same array).
//
// <clip>:
//   { "name": "goblin/attack",   required, unique among clips
//     "base": "monster/attack",  optional: start from a copy of that clip (length, loop,
//                                events), then apply the keys given here
//     "length": 1.2,             seconds, > 0 (required unless "base" gives it)
//     "loop": false,             default false
//     "events": [ <event>, ... ] default none; replaces the base's events when given
//   }
// <event>: { "time": 0.4, "function": "Touch", "arg": "left,15,1" }
//   or the short form [0.4, "Touch", "left,15,1"] / [0.4, "Touch"].
//   time: seconds from the clip's start, 0 <= time <= length. "arg" defaults to "".
//   function: the name of a registered event handler (AnimationEvents.h); a name nobody
//   registered is a content error at load.
//
// <controller>:
//   { "name": "unit",
//     "parameters": {
//        "bools":    ["die", "run"]          or {"die": false, "run": false} (defaults),
//        "floats":   {"moveSpeed": 1, "attackSpeed": 1}   (name: default value),
//        "triggers": ["attack", "skill"] },
//     "layers": [ <layer>, ... ]             at least one; layer 0 is the base layer
//   }
//   Shorthand: a controller without "layers" may give "defaultState", "states" and
//   "transitions" directly; they form one layer named "Base Layer" with weight 1.
//   Parameter names are unique across the three kinds.
//
// <layer>:
//   { "name": "Run Layer",           required, unique in the controller
//     "weight": 0,                   0..1, default 1 (the animator's starting weight)
//     "defaultState": "idle",        default: the first state
//     "states": [ <state>, ... ],    at least one
//     "transitions": [ <transition>, ... ] }
//
// <state>:
//   { "name": "attack",              required, unique in the layer
//     "clip": "goblin/attack",       a clip name, or an inline <clip> object without
//                                    "name" (it is named "<controller>/<state>", or
//                                    "<controller>/<layer>/<state>" outside layer 0);
//                                    absent or null: an empty state that runs like a 1 s
//                                    clip without events
//     "loop": true,                  default: the clip's loop flag
//     "speed": 1,                    >= 0, default 1
//     "speedParameter": "attackSpeed"  optional float parameter: the clip plays at
//                                    speed * that value (0 freezes; negative values are
//                                    treated as 0, clips never run backwards)
//   }
//
// <transition>:
//   { "from": "idle" | "any",        required; "any" = from every state of the layer
//     "to": "attack",                required
//     "conditions": ["run", "!die", "moveSpeed > 1.5", "moveSpeed < 0.65", "attack"],
//                                    all must hold; default none. A bool alone means
//                                    true, "!bool" false, a trigger alone means set;
//                                    floats compare strictly with "<" or ">".
//     "exitTime": 0.95,              optional normalised time of the source state from
//                                    which the transition may fire (not allowed with
//                                    "from": "any")
//     "duration": 0,                 >= 0, accepted for authoring; switches are
//                                    instantaneous (no cross-fades)
//     "toSelf": true }               "any" transitions only: may restart the state that
//                                    is already playing. Default: true when a trigger is
//                                    among the conditions (the trigger is consumed, so it
//                                    restarts once per trigger), false otherwise (a bool
//                                    that stays true would restart the state every frame)
//   A transition needs at least one condition or an exit time.
//
// <override>:
//   { "name": "knight",
//     "base": "unit",                the controller it overrides
//     "overrides": { "attack": "knight/attack", "passive": { inline clip } } }
//   Keys are original clip names or state names (see AnimatorOverrideController.h);
//   values are clip names or inline clips (named "<override>/<key>").
//
// Errors: any unknown key, wrong type, unknown clip, state or parameter name, unknown
// event function, a float compared with "!" and similar mistakes throw ContentError with
// the file and the field path (e.g. "controllers[0].layers[1].transitions[3].to").
// ---------------------------------------------------------------------------------------
//
// Evaluation rules (per layer, each frame; see Animator.h for the full frame):
//   - "any" transitions are tried first, then the current state's, each in file order;
//     the first whose conditions hold fires. Triggers it tested are consumed.
//   - A transition with an exit time becomes possible once the state's normalised time
//     reaches it; playback is split at that point, so the old state's events after it do
//     not fire and the new state starts with the rest of the frame's time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Json.h"

namespace platform {

class AnimationClip;
class Assets;

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
};

enum class AnimatorConditionMode { IsTrue, IsFalse, Greater, Less, TriggerSet };

struct AnimatorCondition {
    int parameter = -1;  // index into AnimatorController::parameters
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int to = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;  // normalised time of the source state
    float duration = 0.0f;  // kept for authoring; switches are instantaneous
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;  // nullptr: an empty 1 s state
    bool loop = false;
    float speed = 1.0f;
    int speedParameter = -1;  // float parameter index, -1 = none
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    /// -1 when no state has that name.
    int FindState(std::string_view stateName) const;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;  // never empty once loaded

    /// Parameter index by name, -1 when unknown.
    int FindParameter(std::string_view parameterName) const;
    /// Layer index by name, -1 when unknown.
    int FindLayer(std::string_view layerName) const;
    /// First clip of any state whose clip has that name, nullptr when none.
    const AnimationClip* FindClip(std::string_view clipName) const;

    /// Reads one <controller> record; inline clips are added to assets. field is the
    /// record's path for errors ("controllers[2]"). Throws ContentError.
    static std::unique_ptr<AnimatorController> Parse(Assets& assets, const Json& j,
                                                     const std::string& file,
                                                     const std::string& field);
};

}  // namespace platform
