#pragma once
// The keyboard's skill keys: Q, W, E, R and F press the five skill buttons on the frame they
// go down and release them on the frame they come up (without pointer data, so a skill that
// allows moving does not grab the stick). Each key's press is handled before its release,
// so a tap within one frame casts and ends.
#include "platform/core/Component.h"

namespace game {

class InputWithCode : public platform::Component {
public:
    ~InputWithCode() override;
    void Update() override;
};

}  // namespace game
