#pragma once
// Keeps the demonstration scene moving: the cooldown fill runs down and refills, the
// HP bar swings with its caption's number following it, the hit flash blinks, the grass fades in
// and out, and the GUI pass records a caption with the game time.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Slider;
class Text;
class ModelRenderer;
}  // namespace platform

namespace render {

class RenderDemoDriver : public platform::Component {
public:
    platform::Ref<platform::Image> cooldown;
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::Text> hpCaption;  // "体力 HP <hp> / <hpMax>", kept in step with the bar
    int hpMax = 150;
    platform::Ref<platform::ModelRenderer> flashing;
    platform::Ref<platform::GameObject> grass;  // blades are the children's renderers

    void Update() override;
    void OnGUI() override;
};

}  // namespace render
