#pragma once
// Keeps the demonstration scene moving: the cooldown fill runs down and refills, the
// slider swings, the hit flash blinks, the grass fades in and out, and the GUI pass
// records a caption with the game time.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Slider;
class ModelRenderer;
}  // namespace platform

namespace render {

class RenderDemoDriver : public platform::Component {
public:
    platform::Ref<platform::Image> cooldown;
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::ModelRenderer> flashing;
    platform::Ref<platform::GameObject> grass;  // blades are the children's renderers

    void Update() override;
    void OnGUI() override;
};

}  // namespace render
