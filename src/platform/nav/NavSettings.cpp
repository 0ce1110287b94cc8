/*
 * Reads a navigation record over the default settings and then range-checks the combined result,
 * so absent keys simply keep their defaults. The first value out of range throws ContentError with
 * the file and the field's dotted path. A caller therefore gets settings that passed all these
 * checks or an exception.
 */
#include "platform/nav/NavSettings.h"

#include "platform/content/ContentError.h"

namespace platform {

NavSettings NavSettings::FromJson(const Json& record, const std::string& file) {
    NavSettings s;
    ReadContext ctx;
    ctx.file = file;
    ctx.path = "navigation";
    FieldsOf<NavSettings>().ReadObject(s, record, ctx);
    // Conditions state what must hold, so a NaN, which fails every such comparison, is refused
    // too.
    auto need = [&](bool ok, const char* field, const char* expected) {
        if (!ok) throw ContentError(file, std::string("navigation.") + field, expected);
    };
    need(s.cellSize > 0, "cellSize", "a number above 0");
    need(s.cellHeight > 0, "cellHeight", "a number above 0");
    need(s.agentRadius >= 0, "agentRadius", "a number of at least 0");
    need(s.agentHeight > 0, "agentHeight", "a number above 0");
    need(s.agentMaxClimb >= 0, "agentMaxClimb", "a number of at least 0");
    need(s.agentMaxSlope >= 0 && s.agentMaxSlope <= 90, "agentMaxSlope", "degrees from 0 to 90");
    need(s.regionMinSize >= 0, "regionMinSize", "an integer of at least 0");
    need(s.regionMergeSize >= 0, "regionMergeSize", "an integer of at least 0");
    need(s.edgeMaxLength >= 0, "edgeMaxLength", "a number of at least 0");
    need(s.edgeMaxError > 0, "edgeMaxError", "a number above 0");
    // A polygon needs 3 corners, and Detour stores at most 6.
    need(s.vertsPerPoly >= 3 && s.vertsPerPoly <= 6, "vertsPerPoly", "an integer from 3 to 6");
    need(s.detailSampleDistance >= 0, "detailSampleDistance", "a number of at least 0");
    need(s.detailSampleMaxError >= 0, "detailSampleMaxError", "a number of at least 0");
    need(s.maxAgents >= 1 && s.maxAgents <= 4096, "maxAgents", "an integer from 1 to 4096");
    const CrowdSettings& c = s.crowd;
    need(c.collisionQueryRange > 0, "crowd.collisionQueryRange", "a number above 0");
    need(c.pathOptimizationRange > 0, "crowd.pathOptimizationRange", "a number above 0");
    need(c.separationWeight >= 0, "crowd.separationWeight", "a number of at least 0");
    // Detour's avoidance sampling pattern has room for at most 32 divisions and 4 rings.
    need(c.adaptiveDivs >= 1 && c.adaptiveDivs <= 32, "crowd.adaptiveDivs",
         "an integer from 1 to 32");
    need(c.adaptiveRings >= 1 && c.adaptiveRings <= 4, "crowd.adaptiveRings",
         "an integer from 1 to 4");
    need(c.adaptiveDepth >= 1 && c.adaptiveDepth <= 8, "crowd.adaptiveDepth",
         "an integer from 1 to 8");
    need(c.horizTime > 0, "crowd.horizTime", "a number above 0");
    // The index goes into the field name, so the third box is reported as
    // navigation.boxes[2].size. Zero is accepted, since a flat box is still valid geometry.
    for (size_t i = 0; i < s.boxes.size(); ++i) {
        const Vec3 z = s.boxes[i].size;
        need(z.x >= 0 && z.y >= 0 && z.z >= 0, ("boxes[" + std::to_string(i) + "].size").c_str(),
             "sizes of at least 0");
    }
    return s;
}

}  // namespace platform
