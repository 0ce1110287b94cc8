#pragma once
#include <nlohmann/json.hpp>

namespace platform {
/// Content and save files keep their key order when written back.
using Json = nlohmann::ordered_json;
}  // namespace platform
