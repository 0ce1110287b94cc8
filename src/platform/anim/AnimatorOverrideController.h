#pragma once
// An override table: a controller whose clips are replaced by name. Made in content
// ("overrideControllers", see AnimatorController.h) or at run time on top of an animator's
// current controller (the game swaps a skill slot's clip this way).
//
// A key names either an original clip (its asset name) or a state; for a state the clip
// is looked up by clip name first, then by state name, so content whose clips carry
// per-unit names ("goblin/attack") can still be overridden by state name ("attack").
// The replacement brings its own length, loop flag and events; the state's own loop flag
// and speed stay.
//
// Tables made at run time are shared between the animator and whoever made them; the
// animator reads the map whenever it enters a state and every frame, so a mapping changed
// after SetOverrides takes effect at once (a playing state keeps its time, clamped to
// the new clip's length, and continues with the new clip's events).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/Asset.h"

namespace platform {

class AnimationClip;
class AnimatorController;
struct AnimatorState;
class Animator;

class AnimatorOverrideController : public Asset {
public:
    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(const AnimatorController* baseController)
        : base(baseController) {}

    const AnimatorController* base = nullptr;
    /// Original clip name or state name -> replacement (nullptr entries are ignored).
    std::map<std::string, const AnimationClip*, std::less<>> overrides;

    /// A new table on top of what the animator plays now: its controller, with the
    /// mappings of its current override table (if any) copied in.
    static std::shared_ptr<AnimatorOverrideController> CreateOn(const Animator& animator);

    /// The clip this table plays for a state of its base controller.
    const AnimationClip* ClipFor(const AnimatorState& state) const;
    /// The clip mapped to key: the override if there is one, otherwise the base's clip of
    /// that name, otherwise the clip of the base's layer-0 state of that name; nullptr
    /// when none.
    const AnimationClip* Get(std::string_view key) const;
    void Set(const std::string& key, const AnimationClip* clip) { overrides[key] = clip; }
};

}  // namespace platform
