// A scene file loaded into a fresh world with the game's content, then half a second of
// frames: objects, templates placed by the scene, navigation settings and scene builders.
#include "FuzzInput.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = fuzz::ParsedJson(data, size);
    if (!json || !json->is_object()) return 0;
    fuzz::LoadGameContent();
    platform::Assets::Get().AddScene("fuzz", std::move(*json));
    try {
        platform::World world;
        platform::HeadlessDriver driver(world, 1);
        world.LoadScene("fuzz");
        driver.Frames(30);
    } catch (const platform::ContentError&) {}
    return 0;
}
