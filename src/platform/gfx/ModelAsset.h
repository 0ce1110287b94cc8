#pragma once
// A model built from primitives: what a unit, a prop or a grass blade looks like. Read
// from content/models/**/*.json, one model per file, named by "name" or else by the file
// name without extension. Models are assets: immutable after loading, alive for the whole
// process.
//
// File format (all lengths in world units, angles in degrees, colours 0..1):
//   {
//     "name": "knight",                       optional, defaults to the file stem
//     "gltf": "knight",                       optional: the window draws the skinned model
//                                             content/models/gltf/knight.glb (see
//                                             GltfModel) and the parts stay the fallback
//     "parts": [                              at least one
//       { "name": "torso",                    optional, for tools and errors
//         "shape": "capsule",                 box | sphere | capsule | cylinder | cone | plane
//         "role": "body",                     optional, default "other" (see below)
//         "size": [0.5, 0.8, 0.35],           full extents, all > 0 (see below)
//         "offset": [0, 0.9, 0],              centre of the part in model space
//         "rotation": [0, 0, 0],              Euler angles (z, then x, then y)
//         "color": [0.7, 0.7, 0.8],           [r, g, b] or [r, g, b, a]
//         "pivot": [0, 1.2, 0],               optional joint the role's pose turns about
//         "surface": "tiles",                 optional pattern over the colour, see below
//         "surfaceScale": 1.5 }               optional, its stone size, > 0 (default 1)
//     ],
//     "surface": "masonry",                   optional: the glTF model's surface
//     "surfaceScale": 1                       optional (default 1)
//   }
// Model space: the model stands on y = 0, faces +z, +x is its right hand side.
//
// Sizes by shape: box = extents along x, y, z; sphere = diameters (an ellipsoid when they
// differ); capsule = [diameter, total height, diameter] along y with round ends (height at
// least the diameter); cylinder = [diameter, height, diameter]; cone = [base diameter,
// height, base diameter] with the tip at +y; plane = [x extent, ignored, z extent] facing
// +y (ground, decals).
//
// Surfaces are patterns the window draws over a piece's colour in world space, so a floor
// or a wall scaled to any size keeps stones of one size (world units): plain (default),
// tiles (square tiles with grout), flagstones (long stones in staggered rows), grass
// (patches of lighter and darker grass), masonry (walls: courses of blocks on the sides,
// tiles on top). Headless runs ignore them.
//
// Roles let poses move parts (see ModelPose): body, head, armL, armR, legL, legR, weapon,
// other. head, arms and "other" parts ride on the body; the weapon rides on armR; legs and
// body hang from the model root. Default pivots when "pivot" is missing: the top centre of
// the first arm or leg part (shoulder, hip), the bottom centre of the body and head parts
// (waist, neck) and of the weapon (grip); the first part of a role decides that role's
// pivot.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Json.h"
#include "platform/math/ColorRGBA.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

enum class PrimitiveKind : uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Count };
inline constexpr int kPrimitiveKindCount = static_cast<int>(PrimitiveKind::Count);

enum class PartRole : uint8_t { Other, Body, Head, ArmL, ArmR, LegL, LegR, Weapon, Count };
inline constexpr int kPartRoleCount = static_cast<int>(PartRole::Count);

enum class SurfaceKind : uint8_t { Plain, Tiles, Flagstones, Grass, Masonry, Count };

/// Content spelling of kinds, roles and surfaces; nullptr / false for unknown values.
const char* PrimitiveKindName(PrimitiveKind k);
bool PrimitiveKindFromName(std::string_view name, PrimitiveKind& out);
const char* PartRoleName(PartRole r);
bool PartRoleFromName(std::string_view name, PartRole& out);
const char* SurfaceKindName(SurfaceKind k);
bool SurfaceKindFromName(std::string_view name, SurfaceKind& out);

/// A pattern over a piece's colour and the size of its stones in world units.
struct Surface {
    SurfaceKind kind = SurfaceKind::Plain;
    float scale = 1;
};

struct ModelPart {
    std::string name;
    PrimitiveKind kind = PrimitiveKind::Box;
    PartRole role = PartRole::Other;
    Vec3 size{1, 1, 1};
    Vec3 offset;
    Quat rotation;
    ColorRGBA color{1, 1, 1, 1};
    Surface surface;
};

class ModelAsset : public Asset {
public:
    std::vector<ModelPart> parts;
    /// The glTF model the window draws in place of the parts ("" for none): a path under
    /// content/models/gltf without ".glb". Headless runs never read it.
    std::string gltf;
    /// The surface the glTF model is drawn with (the parts have their own).
    Surface surface;
    /// Joint of each role in model space (see the defaults above).
    std::array<Vec3, kPartRoleCount> pivots{};
    /// Axis-aligned box around all parts at rest, model space.
    Vec3 boundsMin, boundsMax;

    /// A gltf name the reader accepts: names of letters, digits, '_' and '-' joined by
    /// single '/', so it stays inside the models folder.
    static bool IsModelFileName(std::string_view name);
    /// Parses one model file. Throws ContentError naming the file and field on bad data.
    static std::unique_ptr<ModelAsset> FromJson(const Json& data, const std::string& file,
                                                const std::string& defaultName);
};

}  // namespace platform
