/*
 * Builds a walled floor as scene JSON and loads it by name through the asset store. Read fills the
 * sizes from a scenario's record, SceneJson turns them into objects, and Load stores that JSON and
 * has the world load it. The sizes and damageTexts must therefore be set before Load, as later
 * changes don't reach the loaded scene.
 */
#include "testbed/scenario/ScenarioFloor.h"

#include <algorithm>
#include <string>

#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"
#include "testbed/scenario/ScenarioError.h"
#include "testbed/scenario/ScenarioJson.h"

namespace game {

namespace {
using platform::Json;
using J = ScenarioJson;

// Kept apart from content scene names (file stems cannot contain the colon).
constexpr const char* kStoredName = "scenario:floor";
// Floor and walls extend outwards by this much, so the area inside stays exactly width by depth
// and the floor's top stays at 0.
constexpr float kThickness = 1.0f;

// The position is the centre of the box and the size its full extent, not half of it.
Json Box(const std::string& name, const std::string& tag, float x, float y, float z, float sx,
         float sy, float sz) {
    return Json{
        {"name", name},
        {"tag", tag},
        {"position", Json::array({x, y, z})},
        {"components",
         Json::array({Json{{"type", "BoxCollider"}, {"size", Json::array({sx, sy, sz})}}})}};
}
}  // namespace

// Without the record the defaults stay. The fields are set as they are checked, so a bad
// wallHeight throws after width and depth have already changed.
void ScenarioFloor::Read(const Json& doc, const char* key) {
    if (!J::Has(doc, key)) return;
    const Json& f = doc[key];
    std::string where = key;
    J::OnlyKeys(f, where, {"size", "wallHeight"}, "a floor record");
    if (J::Has(f, "size")) {
        const Json& s = f["size"];
        auto ok = [](const Json& v) {
            return v.is_number() && v.get<double>() >= 2 && v.get<double>() <= 500;
        };
        // The array and its length are tested first, so that s[0] and s[1] exist when ok looks at
        // them; ok in turn tests for a number before converting.
        if (!s.is_array() || s.size() != 2 || !ok(s[0]) || !ok(s[1]))
            throw ScenarioError(J::At(where, "size"), "[width, depth], each from 2 to 500");
        width = s[0].get<float>();
        depth = s[1].get<float>();
    }
    if (J::Has(f, "wallHeight")) {
        double h = J::Number(f, "wallHeight", where);
        if (h < 0.5 || h > 50)
            throw ScenarioError(J::At(where, "wallHeight"), "a height from 0.5 to 50");
        wallHeight = static_cast<float>(h);
    }
}

Json ScenarioFloor::SceneJson() const {
    // With the default sizes hw and hd are 10 and wy is 1. The floor box is then 22 x 1 x 22
    // centred at height -0.5, and the north wall is centred at z 10.5 with its inner face at 10.
    const float hw = width / 2, hd = depth / 2, t = kThickness, wy = wallHeight / 2;
    Json objects = Json::array();
    objects.push_back(Box("Floor", "Untagged", 0, -t / 2, 0, width + 2 * t, t, depth + 2 * t));
    // The north and south walls run the extra thickness at both ends and fill the corners; the
    // east and west walls are only depth long and fit between them, so no corner is open or
    // doubled.
    objects.push_back(Box("WallNorth", "obj", 0, wy, hd + t / 2, width + 2 * t, wallHeight, t));
    objects.push_back(Box("WallSouth", "obj", 0, wy, -hd - t / 2, width + 2 * t, wallHeight, t));
    objects.push_back(Box("WallEast", "obj", hw + t / 2, wy, 0, t, wallHeight, depth));
    objects.push_back(Box("WallWest", "obj", -hw - t / 2, wy, 0, t, wallHeight, depth));
    if (damageTexts) {
        // Far enough back and up that the whole floor is in view, tilted 45 degrees down.
        const float back = 0.6f * std::max(width, depth);
        // For a 20 x 20 floor back is 12, which puts the camera at (0, 12, -22). Its centre line
        // meets the floor at z -10, the south edge, and the far plane is at 78. Both grow with the
        // floor's size.
        objects.push_back(
            Json{{"name", "Main Camera"},
                 {"tag", "MainCamera"},
                 {"position", Json::array({0.0f, back, -hd - back})},
                 {"rotation", Json::array({45, 0, 0})},
                 {"components", Json::array({Json{{"type", "Camera"},
                                                  {"fieldOfView", 50},
                                                  {"nearClipPlane", 0.3},
                                                  {"farClipPlane", 4 * back + 2 * hd + 10}}})}});
        objects.push_back(Json{
            {"name", "ScreensCanvas"},
            {"components", Json::array({Json{{"type", "RectTransform"}},
                                        Json{{"type", "Canvas"},
                                             {"renderMode", "ScreenSpace"},
                                             {"referenceResolution", Json::array({1920, 1080})},
                                             {"matchWidthOrHeight", 0.5}},
                                        Json{{"type", "TextDamageManager"},
                                             {"CanvasParent", Json{{"child", ""}}}}})}});
    }
    return Json{{"objects", objects}};
}

void ScenarioFloor::Load(platform::World& world) const {
    // Tested before the store is touched, so a build without the collider gets a scenario error at
    // "scene".
    if (!platform::ComponentRegistry::Find("BoxCollider"))
        throw ScenarioError("scene",
                            "a scene this build can make (the built-in floor is made of "
                            "BoxCollider components, which are not available in this build)");
    // LoadScene is given just the name, so the JSON has to be stored under it first.
    platform::Assets::Get().AddScene(kStoredName, SceneJson());
    world.LoadScene(std::string(kStoredName));
}

}  // namespace game
