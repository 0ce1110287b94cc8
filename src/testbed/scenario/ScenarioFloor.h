#pragma once
// The built-in scene of a scenario (scene name "floor"): a flat walled floor with a
// navigation mesh, so a scenario needs no content scene. The floor is a box collider whose
// top face is at height 0, centred on the origin; four walls (tagged "obj", so projectiles
// and dashes stop at them) stand on its edges. All are static colliders; the navigation
// system builds its mesh from them when the scene loads.
//
// Optional record {"floor": {"size": [width, depth], "wallHeight": h}}: size along x and z
// in distance units (default 20 x 20, each 2 to 500), wall height (default 2, 0.5 to 50).
//
// With damageTexts the floor also gets what the game's scenes give the floating damage
// numbers: a main camera looking down at the floor from the south and a screen-space canvas
// carrying the text manager (the texts hang under it). Only scenarios that read the texts
// ask for them, since every text draws its drift direction from the one random stream.
#include <string>

#include "platform/content/Json.h"

namespace platform {
class World;
}

namespace game {

class ScenarioFloor {
public:
    static constexpr const char* kSceneName = "floor";

    float width = 20, depth = 20, wallHeight = 2;
    bool damageTexts = false;

    /// Reads the optional record at key of doc; throws ScenarioError when malformed.
    void Read(const platform::Json& doc, const char* key);
    /// The scene's data (objects and navigation record) in the content scene format.
    platform::Json SceneJson() const;
    /// Loads the floor as the world's scene; throws ScenarioError when this build lacks the
    /// collider components it is made of.
    void Load(platform::World& world) const;
};

}  // namespace game
