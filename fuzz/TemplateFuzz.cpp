// Templates (one object or an array) added to the game's content, each instantiated into a
// small game scene that then runs half a second. Bases, merges, field kinds and values,
// references and what the components do with them on their first frames are all in reach.
// The store is left as content made it after every input.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = fuzz::ParsedJson(data, size);
    if (!json) return 0;
    fuzz::LoadGameContent();
    platform::Assets& assets = platform::Assets::Get();
    std::vector<std::string> names;
    for (const platform::Json& t : json->is_array() ? *json : platform::Json::array({*json}))
        if (t.is_object() && t.contains("name") && t["name"].is_string())
            names.push_back(t["name"].get<std::string>());
    const size_t mark = assets.TemplateMark();
    try {
        assets.AddTemplates(*json, "templates/fuzz.json");
        platform::World world;
        platform::HeadlessDriver driver(world, 1);
        world.LoadScene("knight_test");
        for (const std::string& n : names)
            if (platform::GameObject* t = assets.Load(n))
                world.Instantiate(*t, {1.0f, 0.0f, 2.0f}, platform::Quat{});
        driver.Frames(30);
    } catch (const platform::ContentError&) {}
    assets.ForgetTemplatesSince(mark);
    return 0;
}
