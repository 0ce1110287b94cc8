/*
 * Turns recipe files into playable clips: the loader registered here passes each file's JSON to
 * FromRecipe, which parses it and renders the samples once.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <memory>

#include "platform/audio/AudioRecipe.h"
#include "platform/content/Assets.h"

namespace platform {

AudioClip::AudioClip() {
    static uint64_t next = 1;
    serial = next++;
}

std::unique_ptr<AudioClip> AudioClip::FromRecipe(const Json& recipe, const std::string& file,
                                                 const std::string& defaultName) {
    AudioRecipe r = AudioRecipe::Parse(recipe, file, defaultName);
    auto clip = std::make_unique<AudioClip>();
    clip->name = r.name;
    clip->sampleRate = r.sampleRate;
    clip->samples = r.Render();
    // Taken from the rendered sample count, so it must follow Render: 11025 samples at 22050 give
    // 0.5 s.
    clip->length = LengthOf(clip->samples.size(), clip->sampleRate);
    return clip;
}

namespace {
[[maybe_unused]] const bool kRegistered = Assets::RegisterLoader(
    "audio", 10, [](Assets& assets, const Json& data, const std::string& file) {
        // The file name without its extension serves when the recipe gives no name.
        std::string stem = std::filesystem::path(file).stem().string();
        assets.Add(AudioClip::FromRecipe(data, file, stem), file);
    });
}  // namespace

}  // namespace platform
