#pragma once
// What every harness shares: the fuzzer's bytes as JSON (text the game's own reader refuses
// is a finished input, not a finding), and the content the game ships, loaded once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/content/Json.h"

namespace fuzz {

std::string Text(const uint8_t* data, size_t size);
/// The JSON the game would read from this file text; nothing when the reader refuses it.
std::optional<platform::Json> ParsedJson(const uint8_t* data, size_t size);
/// The game's content folder (the harness runs from the build folder, which links it).
void LoadGameContent();

}  // namespace fuzz
