#pragma once
// Puts its object back into the pool `seconds` (scaled time) after each activation. For the
// one-shot objects that kits take from the pool by resource name (an explosion, a summoning
// circle, a coin and its sparkle): they show once and wait for their next use.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace game {

class TimedPoolReturn : public platform::Component {
public:
    float seconds = 1;  // > 0; 0 or less returns the object at the next scheduling pass

    void OnEnable() override;
    /// Switches the object off and files it with the pool now; the pending return is called
    /// off. An object already switched off is left alone, so a second return is harmless.
    void Return();

    /// Returns o through its TimedPoolReturn, or destroys it when it has none (an object
    /// that was never meant for the pool).
    static void ReturnOrDestroy(platform::GameObject& o);

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("seconds", &TimedPoolReturn::seconds);
    }
};

}  // namespace game
