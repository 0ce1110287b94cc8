#pragma once
// A soft dark disc on the ground under its object: the cheap shadow of units and props.
// Drawn flat at the node's world x, z and its world y plus `lift` (so it never fights
// with the ground), scaled by the node's x-z scale; dark in the centre, fading to nothing
// at `radius`. Obeys the camera's cullingMask through its object's layer.
//
// Props that are not round: `depth` > 0 gives the shadow its own half-length along world z
// (radius is then the half-width along x, each scaled by the node's scale on that axis, so
// a stretched crate gets a stretched shadow), and `box` rounds it off as a square rather
// than a circle. Either way it lies along the world axes.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace platform {

class BlobShadow : public Component {
public:
    float radius = 0.5f;    // world units
    float opacity = 0.55f;  // darkness at the centre, 0..1
    float lift = 0.02f;     // world units above the node
    float depth = 0;        // world units along z; 0: round, radius every way
    bool box = false;       // a rounded square instead of a disc

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("radius", &BlobShadow::radius)
            .Field("opacity", &BlobShadow::opacity)
            .Field("lift", &BlobShadow::lift)
            .Field("depth", &BlobShadow::depth)
            .Field("box", &BlobShadow::box);
    }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
