#pragma once
// What the field shows beyond the units themselves, rebuilt late in every frame into the
// MarkLayer on the same object (nothing of it is drawn, or even built, in a world nothing
// draws, so it never touches a seeded run):
// - who is who: a ring on the ground under every unit, in its side's colour and with a shape
//   of its own so that it reads without colour: the hero a thick full circle, companions a
//   thinner dashed circle in the same colour, enemies red notched diamonds. Monsters hidden
//   in grass get none (the ring would give them away); visible monsters also get a soft
//   shadow (the party's come from their own shadow objects);
// - companions' own small bars (HP) over their heads;
// - where to go: once a room is cleared its open doors glow and an arrow at the edge of the
//   safe frame points to the nearest one, or to the portal once it shows; a target already
//   in view gets a small arrow on the ground beside the hero instead;
// - the last monsters: when every enemy left has stayed hidden in grass for
//   `hiddenHintAfter` seconds, each gets a faint pulsing ring, so the room can be finished.
// Walls and props between the camera and the hero are drawn see-through (the layer's
// see-through point). It also keeps the hero's bar and its target's from covering each other: the
// target's bar is lifted above the hero's when they would overlap on screen.
#include <string>
#include <vector>

#include "game/control/SafeFrame.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/ColorRGBA.h"

namespace platform {
class Camera;
class MarkLayer;
}  // namespace platform

namespace game {

class UnitBace;

class FieldMarkers : public platform::Component {
public:
    platform::ColorRGBA friendColor{0.35f, 1.0f, 0.55f, 0.95f};
    platform::ColorRGBA enemyColor{1.0f, 0.22f, 0.18f, 0.9f};
    platform::ColorRGBA guideColor{1.0f, 0.85f, 0.3f, 0.95f};
    float heroRingWidth = 0.3f;  // share of the ring's radius
    float companionRingWidth = 0.16f;
    float enemyRingWidth = 0.2f;
    float ringScale = 1.7f;              // ring radius over the unit's collider radius
    float hiddenHintAfter = 4;           // seconds
    float arrowSize = 0.9f;              // world units
    std::vector<std::string> keepClear;  // the HUD elements the edge arrow stays clear of

    void Awake() override;
    void LateUpdate() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("friendColor", &FieldMarkers::friendColor)
            .Field("enemyColor", &FieldMarkers::enemyColor)
            .Field("guideColor", &FieldMarkers::guideColor)
            .Field("heroRingWidth", &FieldMarkers::heroRingWidth)
            .Field("companionRingWidth", &FieldMarkers::companionRingWidth)
            .Field("enemyRingWidth", &FieldMarkers::enemyRingWidth)
            .Field("ringScale", &FieldMarkers::ringScale)
            .Field("hiddenHintAfter", &FieldMarkers::hiddenHintAfter)
            .Field("arrowSize", &FieldMarkers::arrowSize)
            .Field("keepClear", &FieldMarkers::keepClear);
    }

private:
    void Rings(const UnitBace* hero);
    void Guide(const platform::Camera& cam, const UnitBace& hero);
    void HiddenHints();
    void KeepBarsApart(const platform::Camera& cam);

    platform::MarkLayer* layer_ = nullptr;
    float allHiddenFor_ = 0;
    SafeFrame frame_;
};

}  // namespace game
