#include "game/frame/SimId.h"

#include <vector>

#include "platform/files/TreeDigest.h"

#ifndef RIFTROOMS_BUILD_ID
#define RIFTROOMS_BUILD_ID "unknown"
#endif

namespace game {

const char* const kBuildId = RIFTROOMS_BUILD_ID;

std::string SimId::Text() const {
    return "sim-version " + std::to_string(version) + "\nsim-content " + contentHash + "\n";
}

bool ComputeSimId(const std::string& contentDir, SimId& out, std::string& why) {
    const std::vector<std::string> skip(std::begin(kSimSkippedContent),
                                        std::end(kSimSkippedContent));
    uint64_t digest = 0;
    if (!platform::DigestTree(contentDir, skip, digest, why)) return false;
    out.version = kSimVersion;
    out.contentHash = platform::DigestHex(digest);
    return true;
}

}  // namespace game
