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
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Material.h"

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
    platform::RoutineId _fadeRoutine = 0;

    static constexpr float kSeeThrough = 0.25f;
    static constexpr float kFadeTime = 0.5f;

    /// Fades every blade from the first shared material's alpha to targetOpacity.
    void FadeTo(float targetOpacity, float duration);

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void RefreshFade();
    platform::Routine Fade(float targetOpacity, float duration);
};

}  // namespace game
