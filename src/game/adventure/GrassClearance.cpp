#include "game/adventure/GrassClearance.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ContentError.h"

namespace game {

namespace {

// Gap between two ranges along one axis; 0 when they overlap.
float Gap(float centreA, float halfA, float centreB, float halfB) {
    return std::max(0.0f, std::fabs(centreA - centreB) - halfA - halfB);
}

// Distance between two patches (0 when they overlap); a point is a patch of size 0.
float Distance(const GrassPatchArea& a, const GrassPatchArea& b) {
    const float dx = Gap(a.at[0], a.size[0] / 2, b.at[0], b.size[0] / 2);
    const float dz = Gap(a.at[1], a.size[1] / 2, b.at[1], b.size[1] / 2);
    return std::sqrt(dx * dx + dz * dz);
}

std::string Num(float v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string PatchField(const std::string& where, size_t layout, size_t patch) {
    return where + ".layouts[" + std::to_string(layout) + "].grass[" + std::to_string(patch) + "]";
}

}  // namespace

void CheckSpawnPointsClearOfGrass(const std::vector<std::array<float, 2>>& spawnPoints,
                                  const LayoutGrass& layouts, const std::string& file,
                                  const std::string& where) {
    for (size_t l = 0; l < layouts.size(); ++l)
        for (size_t g = 0; g < layouts[l].size(); ++g)
            for (size_t i = 0; i < spawnPoints.size(); ++i) {
                const GrassPatchArea point{spawnPoints[i], {0, 0}};
                if (Distance(layouts[l][g], point) >= kGrassClearance) continue;
                throw platform::ContentError(file, PatchField(where, l, g),
                                             "a grass patch at least " + Num(kGrassClearance) +
                                                 " from every monster spawn point (spawnPoints[" +
                                                 std::to_string(i) + "] [" +
                                                 Num(spawnPoints[i][0]) + ", " +
                                                 Num(spawnPoints[i][1]) + "] is in or beside it)");
            }
}

void CheckGrassPatchesApart(const LayoutGrass& layouts, const std::string& file,
                            const std::string& where) {
    for (size_t l = 0; l < layouts.size(); ++l)
        for (size_t g = 0; g < layouts[l].size(); ++g)
            for (size_t e = 0; e < g; ++e) {
                if (Distance(layouts[l][g], layouts[l][e]) >= kGrassClearance) continue;
                throw platform::ContentError(file, PatchField(where, l, g),
                                             "a grass patch at least " + Num(kGrassClearance) +
                                                 " from grass[" + std::to_string(e) +
                                                 "] of its layout (they overlap or nearly touch)");
            }
}

}  // namespace game
