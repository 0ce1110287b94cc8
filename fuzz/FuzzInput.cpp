/*
 * Turns raw input bytes into text or JSON for the harnesses, and loads the default content.
 */
#include "FuzzInput.h"

#include "platform/content/Assets.h"
#include "platform/content/JsonText.h"

namespace fuzz {

std::string Text(const uint8_t* data, size_t size) {
    // The explicit size keeps zero bytes inside the input.
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::optional<platform::Json> ParsedJson(const uint8_t* data, size_t size) {
    try {
        return platform::JsonText::Parse(Text(data, size));
    } catch (const platform::JsonTextError&) {
        return std::nullopt;
    }
}

void LoadGameContent() { platform::Assets::EnsureDefaultContent(); }

}  // namespace fuzz
