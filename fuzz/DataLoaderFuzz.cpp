/*
 * Runs one input through the shared asset store, clearing it before and after so that nothing
 * carries over to the next input, even when loading throws ContentError.
 */
#include "DataLoaderFuzz.h"

#include <string>

#include "FuzzInput.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"

namespace fuzz {

int LoadDataFile(const uint8_t* data, size_t size, const char* folder,
                 const std::function<void(platform::Assets&)>& use) {
    auto json = ParsedJson(data, size);
    if (!json) return 0;
    platform::Assets& assets = platform::Assets::Get();
    assets.Clear();
    try {
        assets.LoadData(folder, *json, std::string(folder) + "/fuzz.json");
        // Must run before the final Clear, while the loaded assets still exist.
        if (use) use(assets);
    } catch (const platform::ContentError&) {}
    assets.Clear();
    return 0;
}

}  // namespace fuzz
