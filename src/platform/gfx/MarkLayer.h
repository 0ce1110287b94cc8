#pragma once
// Flat marks drawn over the ground and small bars over the scene, rebuilt by their owner
// every frame: rings under units, arrows, glows, bars. A MarkLayer holds the list; the
// renderer draws every enabled layer's marks after the blob shadows (ground marks depth
// tested against the scene without writing depth, bars over everything).
//
// Ground marks lie flat at `position` (world units), `size` being their half extent; an
// arrow points along +z turned by `angle` degrees about y (a positive angle turns +z towards
// +x). Bars face the camera, `size` half their width and `width` their height over width.
//
// The list keeps its capacity: clearing and refilling it each frame never allocates once
// it has held as many marks as a frame needs (kReserve up front).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/ColorRGBA.h"
#include "platform/math/Vec3.h"

namespace platform {

enum class MarkShape : uint8_t {
    Ring,        // a full circle line, `width` its thickness as a share of size
    DashedRing,  // the same cut into dashes
    Diamond,     // a square turned 45 degrees with notched corners (reads as "not a circle")
    Arrow,       // a chevron arrow
    Glow,        // a soft-edged pulsing rectangle (size x size * width)
    Bar,         // a camera-facing bar: dark back, `fill` of it coloured, dark edge
    Shadow,      // a soft dark disc, `color.a` its darkness at the centre
};

struct Mark {
    Vec3 position;
    float size = 0.5f;
    ColorRGBA color{1, 1, 1, 1};
    MarkShape shape = MarkShape::Ring;
    float width = 0.15f;
    float angle = 0;  // degrees about y
    float fill = 1;   // bars: 0..1 of the width coloured
};

class MarkLayer : public Component {
public:
    static constexpr size_t kReserve = 256;

    MarkLayer() { marks_.reserve(kReserve); }

    /// A point to keep in sight (the hero): opaque parts standing between a camera and it
    /// are drawn see-through. Cleared with the marks.
    void SetSeeThrough(Vec3 point) {
        seeThrough_ = point;
        hasSeeThrough_ = true;
    }
    bool hasSeeThrough() const { return hasSeeThrough_; }
    Vec3 seeThrough() const { return seeThrough_; }

    void Clear() {
        marks_.clear();
        hasSeeThrough_ = false;
    }
    void Add(const Mark& m) { marks_.push_back(m); }
    const std::vector<Mark>& marks() const { return marks_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Mark> marks_;
    Vec3 seeThrough_;
    bool hasSeeThrough_ = false;
};

}  // namespace platform
