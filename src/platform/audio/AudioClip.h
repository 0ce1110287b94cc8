#pragma once
// A sound: 16-bit mono samples made at load from a recipe in content/audio (see
// AudioRecipe.h for the file format). Immutable after loading; lives as long as the
// process, so raw const pointers to clips are safe.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Json.h"

namespace platform {

class AudioClip : public Asset {
public:
    AudioClip();

    /// Unique per clip made in this process: back ends key their converted copies by it
    /// (an address may be reused by a later clip, a serial never is).
    uint64_t serial;
    float length = 0;        // seconds = samples.size() / sampleRate
    int sampleRate = 22050;  // samples per second
    std::vector<int16_t> samples;

    /// Synthesises a clip from a recipe. Throws ContentError naming file and field when the
    /// recipe is bad. defaultName is used when the recipe has no "name".
    static std::unique_ptr<AudioClip> FromRecipe(const Json& recipe, const std::string& file,
                                                 const std::string& defaultName);
    /// Length in seconds of n samples at rate: the one rule every back end shares.
    static float LengthOf(size_t sampleCount, int sampleRate) {
        return sampleRate > 0 ? static_cast<float>(static_cast<double>(sampleCount) / sampleRate)
                              : 0.0f;
    }
};

}  // namespace platform
