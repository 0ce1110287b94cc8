#include "platform/gfx/ModelAsset.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/content/Assets.h"
#include "platform/content/FieldTable.h"

namespace platform {

namespace {

constexpr const char* kKindNames[] = {"box", "sphere", "capsule", "cylinder", "cone", "plane"};
constexpr const char* kRoleNames[] = {"other", "body", "head", "armL",
                                      "armR",  "legL", "legR", "weapon"};
constexpr const char* kSurfaceNames[] = {"plain", "tiles", "flagstones", "grass", "masonry"};
static_assert(std::size(kKindNames) == kPrimitiveKindCount);
static_assert(std::size(kSurfaceNames) == static_cast<size_t>(SurfaceKind::Count));
static_assert(std::size(kRoleNames) == kPartRoleCount);

// Half extents of the rotated part, for the model's bounds.
Vec3 RotatedHalfExtents(const ModelPart& p) {
    Vec3 h = p.size * 0.5f;
    // A plane's y size is ignored in content, so it must not thicken the bounds.
    if (p.kind == PrimitiveKind::Plane) h.y = 0;
    // Rotates the three half axes and sums their absolute shares along each model axis, which
    // gives the box enclosing the rotated box. A 2 x 4 x 2 part turned 90 degrees about z has half
    // extents (1, 2, 1) before and (2, 1, 1) after. Round shapes are treated as their box, so
    // their bounds may be loose.
    Vec3 ax = p.rotation * Vec3{h.x, 0, 0}, ay = p.rotation * Vec3{0, h.y, 0},
         az = p.rotation * Vec3{0, 0, h.z};
    return {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
            std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
}

Vec3 DefaultPivot(const ModelPart& p) {
    Vec3 up = p.rotation * Vec3{0, p.size.y * 0.5f, 0};
    switch (p.role) {
        case PartRole::ArmL:
        case PartRole::ArmR:
        case PartRole::LegL:
        case PartRole::LegR: return p.offset + up;
        case PartRole::Body:
        case PartRole::Head:
        case PartRole::Weapon: return p.offset - up;
        default: return p.offset;
    }
}

void ReadSurfaceKind(const Json& v, const ReadContext& f, Surface& out) {
    if (!v.is_string() || !SurfaceKindFromName(v.get<std::string>(), out.kind))
        f.Fail("plain, tiles, flagstones, grass or masonry");
}

void ReadSurfaceScale(const Json& v, const ReadContext& f, Surface& out) {
    out.scale = ReadValue<float>(v, f);
    if (!(out.scale > 0) || out.scale > 1000) f.Fail("a stone size greater than 0, at most 1000");
}

}  // namespace

const char* PrimitiveKindName(PrimitiveKind k) {
    // Count and anything above it fall outside the table and give nullptr.
    auto i = static_cast<size_t>(k);
    return i < std::size(kKindNames) ? kKindNames[i] : nullptr;
}
// The match is exact, including case; out is written only on success, so a caller's default
// survives an unknown name.
bool PrimitiveKindFromName(std::string_view name, PrimitiveKind& out) {
    for (size_t i = 0; i < std::size(kKindNames); ++i)
        if (name == kKindNames[i]) {
            out = static_cast<PrimitiveKind>(i);
            return true;
        }
    return false;
}
const char* PartRoleName(PartRole r) {
    auto i = static_cast<size_t>(r);
    return i < std::size(kRoleNames) ? kRoleNames[i] : nullptr;
}
bool PartRoleFromName(std::string_view name, PartRole& out) {
    for (size_t i = 0; i < std::size(kRoleNames); ++i)
        if (name == kRoleNames[i]) {
            out = static_cast<PartRole>(i);
            return true;
        }
    return false;
}

const char* SurfaceKindName(SurfaceKind k) {
    auto i = static_cast<size_t>(k);
    return i < std::size(kSurfaceNames) ? kSurfaceNames[i] : nullptr;
}
bool SurfaceKindFromName(std::string_view name, SurfaceKind& out) {
    for (size_t i = 0; i < std::size(kSurfaceNames); ++i)
        if (name == kSurfaceNames[i]) {
            out = static_cast<SurfaceKind>(i);
            return true;
        }
    return false;
}

bool ModelAsset::IsModelFileName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/')
        return false;
    char prev = '/';
    for (char ch : name) {
        bool word = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                    (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
        if (!word && !(ch == '/' && prev != '/')) return false;
        prev = ch;
    }
    return true;
}

std::unique_ptr<ModelAsset> ModelAsset::FromJson(const Json& data, const std::string& file,
                                                 const std::string& defaultName) {
    const ReadContext top{file, "", nullptr};
    if (!data.is_object()) top.Fail("a model object with \"parts\"");
    top.CheckKeys(data, {"name", "gltf", "parts", "surface", "surfaceScale"});
    auto m = std::make_unique<ModelAsset>();
    m->name = defaultName;
    if (auto it = data.find("name"); it != data.end()) {
        if (!it->is_string() || it->get<std::string>().empty())
            top.Field("name").Fail("a non-empty string");
        m->name = it->get<std::string>();
    }
    if (auto it = data.find("gltf"); it != data.end()) {
        if (!it->is_string() || !IsModelFileName(it->get<std::string>()))
            top.Field("gltf").Fail(
                "a model file name under models/gltf without \".glb\" (letters, digits, _ - "
                "and / between names)");
        m->gltf = it->get<std::string>();
    }
    if (auto it = data.find("surface"); it != data.end())
        ReadSurfaceKind(*it, top.Field("surface"), m->surface);
    if (auto it = data.find("surfaceScale"); it != data.end())
        ReadSurfaceScale(*it, top.Field("surfaceScale"), m->surface);
    auto partsIt = data.find("parts");
    if (partsIt == data.end() || !partsIt->is_array() || partsIt->empty())
        top.Field("parts").Fail("a non-empty array of parts");

    std::array<bool, kPartRoleCount> pivotSet{};
    bool first = true;
    for (size_t i = 0; i < partsIt->size(); ++i) {
        const Json& pj = (*partsIt)[i];
        const ReadContext c = top.Field("parts").Item(i);
        if (!pj.is_object()) c.Fail("a part object");
        c.CheckKeys(pj, {"name", "shape", "role", "size", "offset", "rotation", "color", "pivot",
                         "surface", "surfaceScale"});
        ModelPart p;
        bool hasShape = false;
        bool hasPivot = false;
        Vec3 pivot;
        for (auto it = pj.begin(); it != pj.end(); ++it) {
            const std::string& k = it.key();
            const ReadContext f = c.Field(k);
            const Json& v = it.value();
            if (k == "name") {
                if (!v.is_string()) f.Fail("a string");
                p.name = v.get<std::string>();
            } else if (k == "shape") {
                if (!v.is_string() || !PrimitiveKindFromName(v.get<std::string>(), p.kind))
                    f.Fail("box, sphere, capsule, cylinder, cone or plane");
                hasShape = true;
            } else if (k == "role") {
                if (!v.is_string() || !PartRoleFromName(v.get<std::string>(), p.role))
                    f.Fail("body, head, armL, armR, legL, legR, weapon or other");
            } else if (k == "size") {
                p.size = ReadValue<Vec3>(v, f);
            } else if (k == "offset") {
                p.offset = ReadValue<Vec3>(v, f);
            } else if (k == "rotation") {
                p.rotation = Quat::Euler(ReadValue<Vec3>(v, f));
            } else if (k == "color") {
                p.color = ReadValue<ColorRGBA>(v, f);
            } else if (k == "surface") {
                ReadSurfaceKind(v, f, p.surface);
            } else if (k == "surfaceScale") {
                ReadSurfaceScale(v, f, p.surface);
            } else {  // "pivot": CheckKeys refused every other key
                pivot = ReadValue<Vec3>(v, f);
                hasPivot = true;
            }
        }
        if (!hasShape) c.Field("shape").Fail("a primitive shape");
        bool planar = p.kind == PrimitiveKind::Plane;
        if (p.size.x <= 0 || p.size.z <= 0 || (!planar && p.size.y <= 0))
            c.Field("size").Fail("extents greater than 0");
        if (p.kind == PrimitiveKind::Capsule && p.size.y < std::max(p.size.x, p.size.z))
            c.Field("size").Fail("a capsule height at least its diameter");

        auto r = static_cast<size_t>(p.role);
        if (!pivotSet[r]) {
            m->pivots[r] = hasPivot ? pivot : DefaultPivot(p);
            pivotSet[r] = true;
        }
        Vec3 h = RotatedHalfExtents(p);
        Vec3 lo = p.offset - h, hi = p.offset + h;
        if (first) {
            m->boundsMin = lo;
            m->boundsMax = hi;
            first = false;
        } else {
            m->boundsMin = {std::min(m->boundsMin.x, lo.x), std::min(m->boundsMin.y, lo.y),
                            std::min(m->boundsMin.z, lo.z)};
            m->boundsMax = {std::max(m->boundsMax.x, hi.x), std::max(m->boundsMax.y, hi.y),
                            std::max(m->boundsMax.z, hi.z)};
        }
        m->parts.push_back(std::move(p));
    }
    return m;
}

namespace {
// Before templates (priority order is ascending), so templates can name models.
[[maybe_unused]] const bool kRegistered = Assets::RegisterLoader(
    "models", 20, [](Assets& assets, const Json& data, const std::string& file) {
        // For a file "units/knight.json" the fallback name is "knight"; a "name" inside the file
        // wins over it.
        std::string stem = std::filesystem::path(file).stem().string();
        assets.Add(ModelAsset::FromJson(data, file, stem), file);
    });
}  // namespace

}  // namespace platform
