#pragma once
// A soft dark disc on the ground under its object: the cheap shadow of units and props.
// Drawn flat at the node's world x, z and its world y plus `lift` (so it never fights
// with the ground), scaled by the node's x-z scale; dark in the centre, fading to nothing
// at `radius`. Obeys the camera's cullingMask through its object's layer.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace platform {

class BlobShadow : public Component {
public:
    float radius = 0.5f;    // world units
    float opacity = 0.55f;  // darkness at the centre, 0..1
    float lift = 0.02f;     // world units above the node

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("radius", &BlobShadow::radius)
            .Field("opacity", &BlobShadow::opacity)
            .Field("lift", &BlobShadow::lift);
    }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
