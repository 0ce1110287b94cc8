#pragma once
// A patch of tall grass (on the patch node; its children are the blades, each with a
// renderer; the object carries a trigger volume). It counts the units inside, tells each
// unit it entered or left the patch (the unit decides whether it is hidden) and fades its
// blades to 0.25 opacity while anyone is inside, back to opaque when the last one leaves,
// each over 0.5 s. Only colliders on the unit layer count.
//
// A fade starts from the alpha of the first blade's shared material, so with opaque blades
// the fade back to full opacity shows at once; when it ends at 1 the blades drop their own
// material instances. A new fade stops the running one.
//
// The fade steps once a frame (its first step at once, the others before the frame's
// delayed calls) and stops when the patch is switched off. Its state lives in the patch,
// and each blade's material instance is made when the patch is created and kept for
// later fades, so a unit walking into grass mid-fight allocates nothing.
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Material.h"
#include "platform/math/ColorRGBA.h"

namespace platform {
class Node;
}

namespace game {

class GrassItemCtrl : public platform::Component {
public:
    ~GrassItemCtrl() override;

    int _unitsCountInsideGrass = 0;
    std::vector<platform::Material> _materialList;          // each blade's shared look (Awake)
    std::vector<platform::Ref<platform::Node>> _childList;  // the blades (Awake)
    platform::Ref<platform::Node> grassGroup;               // the parent: names the patch to units
    // The running fade: a new fade replaces it.
    struct Fade {
        bool running = false;
        platform::ColorRGBA from;  // the first shared material's colour
        float target = 1;
        float duration = 0;
        float t = 0;
        long frame = 0;  // frame of the last step: one step a frame
    };
    Fade _fadeRoutine;

    static constexpr float kSeeThrough = 0.25f;
    static constexpr float kFadeTime = 0.5f;

    /// Fades every blade from the first shared material's alpha to targetOpacity.
    void FadeTo(float targetOpacity, float duration);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void RefreshFade();
    void FadeStep();
};

}  // namespace game
