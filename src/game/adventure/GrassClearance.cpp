#include "game/adventure/GrassClearance.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

// Gap between two ranges along one axis; 0 when they overlap.
float Gap(float centreA, float halfA, float centreB, float halfB) {
    return std::max(0.0f, std::fabs(centreA - centreB) - halfA - halfB);
}

// Distance between two patches (0 when they overlap); a point is a patch of size 0.
float Distance(const GrassSpec& a, const GrassSpec& b) {
    const float dx = Gap(a.at.x, a.size.x / 2, b.at.x, b.size.x / 2);
    const float dz = Gap(a.at.y, a.size.y / 2, b.at.y, b.size.y / 2);
    return std::sqrt(dx * dx + dz * dz);
}

std::string Num(float v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string PatchField(size_t layout, size_t patch) {
    return "layouts[" + std::to_string(layout) + "].grass[" + std::to_string(patch) + "]";
}

}  // namespace

void CheckSpawnPointsClearOfGrass(const std::vector<platform::Vec2>& spawnPoints,
                                  const std::vector<RoomLayout>& layouts,
                                  const platform::RecordChecks& need) {
    for (size_t l = 0; l < layouts.size(); ++l)
        for (size_t g = 0; g < layouts[l].grass.size(); ++g)
            for (size_t i = 0; i < spawnPoints.size(); ++i) {
                const GrassSpec point{spawnPoints[i], {0, 0}};
                if (Distance(layouts[l].grass[g], point) >= kGrassClearance) continue;
                need(false, PatchField(l, g),
                     "a grass patch at least " + Num(kGrassClearance) +
                         " from every monster spawn point (spawnPoints[" + std::to_string(i) +
                         "] [" + Num(spawnPoints[i].x) + ", " + Num(spawnPoints[i].y) +
                         "] is in or beside it)");
            }
}

void CheckGrassPatchesApart(const std::vector<RoomLayout>& layouts,
                            const platform::RecordChecks& need) {
    for (size_t l = 0; l < layouts.size(); ++l)
        for (size_t g = 0; g < layouts[l].grass.size(); ++g)
            for (size_t e = 0; e < g; ++e)
                need(Distance(layouts[l].grass[g], layouts[l].grass[e]) >= kGrassClearance,
                     PatchField(l, g),
                     "a grass patch at least " + Num(kGrassClearance) + " from grass[" +
                         std::to_string(e) + "] of its layout (they overlap or nearly touch)");
}

}  // namespace game
