#pragma once
// Destroys its object `seconds` (scaled time) after the object first becomes active. For
// the one-shot objects that kits create by name instead of taking them from the pool (an
// explosion, a summoning circle, a coin's sparkle): they show once and go.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace game {

class TimedDestroy : public platform::Component {
public:
    float seconds = 1;  // > 0; 0 or less destroys at the end of the first frame

    void Start() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("seconds", &TimedDestroy::seconds);
    }
};

}  // namespace game
