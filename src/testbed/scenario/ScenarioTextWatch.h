#pragma once
// Watches the floating damage texts for the "texts" probe: every text the text manager
// starts is recorded once, with its string, its colour and size as it started, and the unit
// it hangs over, until the probe takes the records.
//
// The manager keeps only the live texts, and an opaque text is gone after about 0.67 s, so
// the watch looks at that list at every phase of a frame that can start one (fixed steps,
// input, updates, delayed calls, routines, animation events) and after every scenario step.
// The texts fade in the GUI pass, after all of those, so a text is seen before its first
// fade; one started later in a frame (a late update) is seen in the GUI pass, after it.
// A text is new when it was not in the list at the previous look: texts are only taken out
// in the GUI pass, so a pooled text cannot leave and come back between two looks.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/ColorRGBA.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class TextDamage;

class ScenarioTextWatch : public platform::WorldSystem {
public:
    static constexpr platform::SystemOrder kOrder = platform::SystemOrder::Watchers;
    struct Shown {
        std::string text;
        platform::ColorRGBA color;
        int size = 0;
        std::string unit;  // the followed unit's scenario name (or object name), "" for none
    };

    explicit ScenarioTextWatch(platform::World&);

    /// How units are named in the records (the scenario's names); the object's name without.
    void SetNamer(std::function<std::string(const platform::GameObject*)> namer);
    /// Records the texts started since the last look.
    void Look();
    /// The records since the last Take, oldest first; clears them.
    std::vector<Shown> Take();

    void FixedStep(platform::World&) override { Look(); }
    void Input(platform::World&) override { Look(); }
    void AfterUpdate(platform::World&) override { Look(); }
    void Animate(platform::World&) override { Look(); }
    void Gui(platform::World&) override { Look(); }

private:
    std::function<std::string(const platform::GameObject*)> namer_;
    std::vector<platform::Ref<TextDamage>> seen_, now_;
    std::vector<Shown> shown_;
};

}  // namespace game
