#pragma once
// A sound described by a few building blocks instead of a sample file: layers of an
// oscillator (sine, square, saw, triangle, noise) with a pitch sweep, vibrato, an ADSR
// envelope and optional one-pole filters, or a sequence of notes for jingles. Rendering is
// deterministic (own noise generator, no use of the game's random stream) and gives 16-bit
// mono samples; a clip's length is its sample count over its rate, so every audio back
// end plays it for the same time.
//
// Recipe file (content/audio/<Name>.json; unknown keys are errors):
//   { "name": "DoorOpen",          optional, defaults to the file name without extension
//     "sampleRate": 22050,         optional, 8000..48000
//     "gain": 1.0,                 master gain, 0..4, applied before clipping to 16 bits
//     "seed": 1,                   noise seed, any non-negative integer
//     "tail": 0.0,                 silence after the last layer, seconds, 0..10
//     "layers": [ {                at least one
//        "wave": "sine" | "square" | "saw" | "triangle" | "noise",
//        "start": 0.0,             seconds from the clip start, >= 0
//        "duration": 0.2,          seconds, (0, 30]; not allowed together with "notes"
//        "freq": 440,              Hz, (0, 20000]; for noise the sample-and-hold rate
//                                  (default: the sample rate, i.e. white noise)
//        "freqEnd": 220,           Hz; exponential sweep from freq over the duration
//        "gain": 0.5,              0..4
//        "attack": 0.005, "decay": 0.0, "sustain": 1.0, "release": 0.02,
//                                  seconds (sustain: level 0..1); the release is the last
//                                  part of each note, so the envelope never overruns it
//        "duty": 0.5,              square waves, 0.05..0.95
//        "vibratoRate": 0, "vibratoDepth": 0,   Hz, and fraction of the pitch 0..1
//        "lowpass": 0, "lowpassEnd": 0,         cutoff Hz (0 = off), swept over the layer
//        "highpass": 0,                         cutoff Hz (0 = off)
//        "notes": [ { "pitch": "C5" | 523.25 | "rest", "duration": 0.12 }, ... ]
//                                  played one after another; pitch names are A..G with an
//                                  optional # or b and an octave 0..8 (A4 = 440 Hz)
//     } ] }
// The clip ends at the latest layer end plus the tail; at most 60 s in all.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/Json.h"

namespace platform {

struct AudioRecipe {
    enum class Wave : uint8_t { Sine, Square, Saw, Triangle, Noise };
    struct Note {
        float freq = 0;  // 0 = rest
        float duration = 0;
    };
    struct Layer {
        Wave wave = Wave::Sine;
        float start = 0;
        float freq = 440, freqEnd = 0;  // freqEnd 0 = no sweep
        float gain = 1;
        float attack = 0.005f, decay = 0, sustain = 1, release = 0.02f;
        float duty = 0.5f;
        float vibratoRate = 0, vibratoDepth = 0;
        float lowpass = 0, lowpassEnd = 0, highpass = 0;
        std::vector<Note> notes;  // a single note of the layer's freq when "duration" given
        float Duration() const;
    };

    std::string name;
    int sampleRate = 22050;
    float gain = 1;
    uint32_t seed = 1;
    float tail = 0;
    std::vector<Layer> layers;

    /// Reads a recipe. Throws ContentError(file, field, expected) on any bad field. name
    /// falls back to defaultName when the recipe has none.
    static AudioRecipe Parse(const Json& data, const std::string& file,
                             const std::string& defaultName);
    /// Number of samples Render() gives.
    int64_t SampleCount() const;
    std::vector<int16_t> Render() const;

    /// Frequency of a pitch name ("A4" = 440, "C#5", "Eb3"); 0 when the name is not one.
    static float PitchFrequency(const std::string& name);
};

}  // namespace platform
