// One clip, inline in a one-state controller, played by an animator: its length, loop flag
// and events (times, handler names, arguments) as the animation system uses them.
#include <string>

#include "AnimatorDrive.h"
#include "FuzzInput.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto clip = fuzz::ParsedJson(data, size);
    if (!clip) return 0;
    // A named clip (as the project's files hold them) is listed and named by the state; an
    // unnamed one is inline in the state.
    platform::Json file = platform::Json::object();
    platform::Json state = {{"name", "clip"}, {"clip", *clip}};
    if (clip->is_object() && clip->contains("name") && (*clip)["name"].is_string()) {
        file["clips"] = platform::Json::array({*clip});
        state["clip"] = (*clip)["name"];
    }
    file["controllers"] =
        platform::Json::array({{{"name", "fuzz"}, {"states", platform::Json::array({state})}}});
    platform::Assets& assets = platform::Assets::Get();
    assets.Clear();
    try {
        assets.LoadData("anim", file, "anim/fuzz.json");
        fuzz::DriveAnimators(assets);
    } catch (const platform::ContentError&) {}
    assets.Clear();
    return 0;
}
