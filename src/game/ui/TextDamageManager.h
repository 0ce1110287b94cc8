#pragma once
// Floating damage numbers: NewText takes a text from the pool and hangs it under the screens
// canvas; the GUI pass fades, drifts and places every live text once per repaint and returns
// finished ones to the pool.
//
// Placement per text: the drift grows with h, the on-screen height in pixels of two world
// units at the unit (ScreenPosition), so near units get faster and larger texts; font size
// = (m_Size + h / 2) / 2 in integers. Texts whose anchor (the unit's node raised by 0.5)
// is farther than HideDistance from the camera keep their placement but still fade. Alpha
// falls by FadeSpeed / 100 per second: an opaque text lives 1 / 1.5 s of game time.
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/ColorRGBA.h"

namespace platform {
class Camera;
class Node;
}  // namespace platform

namespace game {

class TextDamage;

class TextDamageManager : public platform::Component {
public:
    ~TextDamageManager() override;

    /// The manager; set on its first frame, nullptr when none is alive.
    static TextDamageManager* Instance();

    platform::Ref<platform::Node> CanvasParent;  // new texts become its children
    static constexpr float FadeSpeed = 150;      // alpha lost per second, in hundredths
    static constexpr float FloatingSpeed = 2;
    static constexpr float HideDistance = 80;
    static constexpr float MaxViewAngle = 180;
    /// Live texts, oldest first; shared by all scenes.
    static std::vector<platform::Ref<TextDamage>>& texts();
    platform::Ref<platform::Camera> MCamera;

    /// MCamera, filled on first use with the main camera (or the current one).
    platform::Camera* m_Cam();

    /// Starts text over the node trans in color at the requested size (100 = ordinary).
    void NewText(std::string_view text, platform::Node* trans, platform::ColorRGBA color, int size);

    void Start() override;
    void OnGUI() override;

    /// Pixel height on screen of two world units standing at t (truncated).
    int ScreenPosition(const platform::Node& t);

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("CanvasParent", &TextDamageManager::CanvasParent)
            .Field("MCamera", &TextDamageManager::MCamera);
    }
};

}  // namespace game
