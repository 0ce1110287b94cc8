#pragma once
// One content file of a data folder (models, audio, sprites, anim) through the loaders the
// game runs for that folder, on an empty asset store. Bad content must come out as a
// ContentError; anything else escaping, a crash, a hang or a leak is a finding.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {
class Assets;
}

namespace fuzz {

/// Loads the input as `<folder>/fuzz.json`; `use` then exercises what loaded.
int LoadDataFile(const uint8_t* data, size_t size, const char* folder,
                 const std::function<void(platform::Assets&)>& use = {});

}  // namespace fuzz
