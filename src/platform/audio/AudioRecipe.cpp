/*
 * Reads a sound recipe from JSON and synthesises it into 16-bit mono samples. Parse checks every
 * value and reduces each layer to a list of notes, so that Render has a single path for plain
 * tones and melodies. Render sizes its buffer with SampleCount, adds the layers into it as floats,
 * and clamps only at the end. The noise generator is seeded from the recipe and is local to each
 * call, so rendering the same recipe again repeats the same noise.
 */
#include "platform/audio/AudioRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/content/ContentError.h"
#include "platform/content/ReadContext.h"

namespace platform {

namespace {

constexpr float kMaxClipSeconds = 60.0f;
constexpr double kTwoPi = 6.283185307179586;

// A missing key returns def without a range check, so a caller can pass a default outside the
// range. freqEnd relies on this: 0 can't be written in content but stands for "no sweep". A caller
// that needs the key present must test for it separately.
float Number(const Json& obj, const ReadContext& c, const char* key, float def, float lo, float hi,
             bool loOpen = false) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    auto fmt = [](float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return std::string(buf);
    };
    std::string range = std::string(loOpen ? "(" : "[") + fmt(lo) + ", " + fmt(hi) + "]";
    if (!it->is_number()) c.Field(key).Fail("a number in " + range);
    double v = it->get<double>();
    if (!std::isfinite(v) || v > hi || (loOpen ? v <= lo : v < lo))
        c.Field(key).Fail("a number in " + range);
    return static_cast<float>(v);
}

AudioRecipe::Wave ReadWave(const Json& obj, const ReadContext& c) {
    auto it = obj.find("wave");
    // Fail must not return, as the next line dereferences the iterator.
    if (it == obj.end()) c.Field("wave").Fail("one of sine, square, saw, triangle, noise");
    if (it->is_string()) {
        std::string w = it->get<std::string>();
        if (w == "sine") return AudioRecipe::Wave::Sine;
        if (w == "square") return AudioRecipe::Wave::Square;
        if (w == "saw") return AudioRecipe::Wave::Saw;
        if (w == "triangle") return AudioRecipe::Wave::Triangle;
        if (w == "noise") return AudioRecipe::Wave::Noise;
    }
    c.Field("wave").Fail("one of sine, square, saw, triangle, noise");
}

AudioRecipe::Layer ReadLayer(const Json& j, const ReadContext& c, int sampleRate) {
    if (!j.is_object()) c.Fail("a layer object");
    c.CheckKeys(j, {"wave", "start", "duration", "freq", "freqEnd", "gain", "attack", "decay",
                    "sustain", "release", "duty", "vibratoRate", "vibratoDepth", "lowpass",
                    "lowpassEnd", "highpass", "notes"});
    AudioRecipe::Layer l;
    l.wave = ReadWave(j, c);
    l.start = Number(j, c, "start", 0, 0, kMaxClipSeconds);
    float nyquist = sampleRate * 0.5f;
    // For noise, freq is how often a new random value is drawn, not a pitch. The default equals
    // the sample rate, giving a fresh value every sample; half of that holds each value for two
    // samples.
    float defFreq = l.wave == AudioRecipe::Wave::Noise ? static_cast<float>(sampleRate) : 440.0f;
    l.freq = Number(j, c, "freq", defFreq, 0,
                    l.wave == AudioRecipe::Wave::Noise ? static_cast<float>(sampleRate) : 20000.0f,
                    true);
    l.freqEnd = Number(
        j, c, "freqEnd", 0, 0,
        l.wave == AudioRecipe::Wave::Noise ? static_cast<float>(sampleRate) : 20000.0f, true);
    if (!j.contains("freqEnd")) l.freqEnd = 0;
    l.gain = Number(j, c, "gain", 1, 0, 4);
    l.attack = Number(j, c, "attack", 0.005f, 0, 30);
    l.decay = Number(j, c, "decay", 0, 0, 30);
    l.sustain = Number(j, c, "sustain", 1, 0, 1);
    l.release = Number(j, c, "release", 0.02f, 0, 30);
    l.duty = Number(j, c, "duty", 0.5f, 0.05f, 0.95f);
    l.vibratoRate = Number(j, c, "vibratoRate", 0, 0, 100);
    l.vibratoDepth = Number(j, c, "vibratoDepth", 0, 0, 1);
    l.lowpass = Number(j, c, "lowpass", 0, 0, nyquist);
    l.lowpassEnd = Number(j, c, "lowpassEnd", 0, 0, nyquist);
    l.highpass = Number(j, c, "highpass", 0, 0, nyquist);
    // Render divides lowpassEnd by lowpass, so a sweep needs a starting cutoff above 0.
    if (j.contains("lowpassEnd") && l.lowpass <= 0)
        c.Field("lowpassEnd").Fail("a \"lowpass\" cutoff to sweep from");

    bool hasDuration = j.contains("duration"), hasNotes = j.contains("notes");
    // Equal flags mean both keys or neither were given. The error points at "notes" in the first
    // case and at "duration" in the second.
    if (hasDuration == hasNotes)
        c.Field(hasNotes ? "notes" : "duration").Fail("exactly one of \"duration\" or \"notes\"");
    if (hasDuration) {
        float d = Number(j, c, "duration", 0, 0, 30, true);
        // A plain tone becomes a one-note list.
        l.notes.push_back({l.freq, d});
    } else {
        const Json& notes = j["notes"];
        if (!notes.is_array() || notes.empty()) c.Field("notes").Fail("a non-empty array of notes");
        for (size_t i = 0; i < notes.size(); ++i) {
            const ReadContext nc = c.Field("notes").Item(i);
            const Json& n = notes[i];
            if (!n.is_object()) nc.Fail("a note object");
            nc.CheckKeys(n, {"pitch", "duration"});
            AudioRecipe::Note note;
            auto p = n.find("pitch");
            if (p == n.end()) nc.Field("pitch").Fail("a pitch name, a frequency or \"rest\"");
            if (p->is_string()) {
                std::string s = p->get<std::string>();
                note.freq = s == "rest" ? 0.0f : AudioRecipe::PitchFrequency(s);
                // PitchFrequency returns 0 for a malformed name, and 0 is also how a rest is
                // stored, so the text itself must tell them apart.
                if (s != "rest" && note.freq <= 0)
                    nc.Field("pitch").Fail(
                        "a pitch name such as \"C5\", \"F#4\", \"Bb3\" or \"rest\"");
            } else {
                note.freq = Number(n, nc, "pitch", 0, 0, 20000, true);
            }
            note.duration = Number(n, nc, "duration", 0, 0, 30, true);
            if (!n.contains("duration")) nc.Field("duration").Fail("a number of seconds");
            l.notes.push_back(note);
        }
    }
    // Each note may last 30 s, but their sum plus the start is bounded here, which limits the
    // buffer Render allocates.
    if (l.start + l.Duration() > kMaxClipSeconds) c.Fail("a layer ending within 60 s");
    return l;
}

// xorshift32: tiny, deterministic, independent of the game's random stream.
uint32_t NextNoise(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

}  // namespace

float AudioRecipe::Layer::Duration() const {
    float d = 0;
    for (auto& n : notes) d += n.duration;
    return d;
}

// Converts a letter, optional # or b, and an octave from 0 to 8 into equal-tempered Hz, or 0 if
// malformed. "Bb3" gives semitone 11 - 1 = 10, then (3 + 1) * 12 + 10 = 58, about 233 Hz; "A4"
// gives 69, exactly 440.
float AudioRecipe::PitchFrequency(const std::string& s) {
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (s.size() < 2 || s.size() > 3) return 0;
    char letter = s[0];
    if (letter < 'A' || letter > 'G') return 0;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    if (s[i] == '#') {
        ++semi;
        ++i;
    } else if (s[i] == 'b') {
        --semi;
        ++i;
    }
    // The length test comes first, so "C#" is refused before its missing octave is read.
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '8') return 0;
    int octave = s[i] - '0';
    int midi = (octave + 1) * 12 + semi;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

AudioRecipe AudioRecipe::Parse(const Json& data, const std::string& file,
                               const std::string& defaultName) {
    const ReadContext c{file, "", nullptr};
    if (!data.is_object()) c.Fail("a sound recipe object");
    c.CheckKeys(data, {"name", "sampleRate", "gain", "seed", "tail", "layers"});
    AudioRecipe r;
    r.name = defaultName;
    if (auto it = data.find("name"); it != data.end()) {
        if (!it->is_string() || it->get<std::string>().empty())
            c.Field("name").Fail("a non-empty string");
        r.name = it->get<std::string>();
    }
    // The rate must be known before the layers are read, since it limits their filter cutoffs and
    // noise frequencies.
    if (auto it = data.find("sampleRate"); it != data.end()) {
        if (!it->is_number_integer() || it->get<long long>() < 8000 || it->get<long long>() > 48000)
            c.Field("sampleRate").Fail("an integer in [8000, 48000]");
        r.sampleRate = static_cast<int>(it->get<long long>());
    }
    r.gain = Number(data, c, "gain", 1, 0, 4);
    if (auto it = data.find("seed"); it != data.end()) {
        if (!it->is_number_integer() || it->get<long long>() < 0 ||
            it->get<long long>() > 0xFFFFFFFFll)
            c.Field("seed").Fail("a non-negative 32-bit integer");
        r.seed = static_cast<uint32_t>(it->get<long long>());
    }
    r.tail = Number(data, c, "tail", 0, 0, 10);
    auto layers = data.find("layers");
    if (layers == data.end() || !layers->is_array() || layers->empty())
        c.Field("layers").Fail("a non-empty array of layers");
    for (size_t i = 0; i < layers->size(); ++i) {
        const ReadContext lc = c.Field("layers").Item(i);
        r.layers.push_back(ReadLayer((*layers)[i], lc, r.sampleRate));
    }
    // The tail is silence added after the layer that ends last, not after each layer.
    float end = 0;
    for (auto& l : r.layers) end = std::max(end, l.start + l.Duration());
    if (end + r.tail > kMaxClipSeconds) c.Field("tail").Fail("a clip of at most 60 s in all");
    return r;
}

int64_t AudioRecipe::SampleCount() const {
    double end = 0;
    for (auto& l : layers) end = std::max(end, static_cast<double>(l.start) + l.Duration());
    end += tail;
    // The 0.01 absorbs float error that would otherwise add a sample. A duration of 0.1f at 22050
    // comes to about 2205.00003, which a bare ceil would turn into 2206 instead of 2205.
    return static_cast<int64_t>(std::ceil(end * sampleRate - 0.01));
}

std::vector<int16_t> AudioRecipe::Render() const {
    const int64_t total = SampleCount();
    std::vector<float> mix(static_cast<size_t>(std::max<int64_t>(total, 0)), 0.0f);
    const double sr = sampleRate;
    // One noise stream runs through all layers in order, so two identical noise layers still
    // differ, and adding a noise layer changes the noise of those after it.
    uint32_t noise = seed * 2654435761u + 0x9E3779B9u;
    // Xorshift never leaves 0, which would make the noise a constant -1.
    if (noise == 0) noise = 1;

    for (const Layer& l : layers) {
        const double layerDur = l.Duration();
        double noteStart = l.start;
        // Phase, held noise and filter memory belong to the layer and carry over from note to
        // note, so the waveform doesn't restart at a note boundary.
        double phase = 0;
        float held = 0;  // sample-and-hold value of the noise
        double lp = 0, hpLow = 0;
        for (const Note& n : l.notes) {
            // The same rounding as in SampleCount. A note's end and the next note's start round
            // alike, so neighbouring notes neither overlap nor leave a gap.
            const int64_t first = static_cast<int64_t>(std::ceil(noteStart * sr - 0.01));
            // Capped at total because note times are summed in double here but in float in
            // Duration, and a small difference must not write past the buffer.
            const int64_t last = std::min<int64_t>(
                total, static_cast<int64_t>(std::ceil((noteStart + n.duration) * sr - 0.01)));
            for (int64_t i = std::max<int64_t>(first, 0); i < last; ++i) {
                const double tNote = i / sr - noteStart;
                const double tLayer = i / sr - l.start;
                const double u = layerDur > 0 ? std::clamp(tLayer / layerDur, 0.0, 1.0) : 0.0;
                // Envelope: attack-decay-sustain, scaled down by the release ramp at the end.
                double env;
                // The envelope restarts with each note. With attack 0.1, decay 0.2 and sustain
                // 0.5, time 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75.
                if (l.attack > 0 && tNote < l.attack)
                    env = tNote / l.attack;
                else if (l.decay > 0 && tNote < l.attack + l.decay)
                    env = 1.0 - (1.0 - l.sustain) * (tNote - l.attack) / l.decay;
                else
                    env = l.sustain;
                // The release lies inside the note's duration and doesn't lengthen it: in a 1 s
                // note with release 0.2, the factor at 0.9 s is 0.5.
                if (l.release > 0) env *= std::clamp((n.duration - tNote) / l.release, 0.0, 1.0);

                double f = n.freq;
                // The sweep is exponential, so equal times cover equal musical intervals: 440 to
                // 880 passes about 622 Hz halfway. Layers with several notes ignore freqEnd.
                if (l.notes.size() == 1 && l.freqEnd > 0)
                    f = l.freq * std::pow(l.freqEnd / l.freq, u);
                if (l.vibratoDepth > 0)
                    f *= 1.0 + l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * tLayer);

                double s = 0;
                // A rest leaves the phase where it is and feeds silence to the filters, which
                // still run and settle.
                if (n.freq > 0) {
                    phase += f / sr;
                    bool wrapped = phase >= 1.0;
                    // Floor rather than subtracting 1, since a high frequency at a low sample rate
                    // can advance more than one cycle per sample.
                    phase -= std::floor(phase);
                    switch (l.wave) {
                        case Wave::Sine: s = std::sin(kTwoPi * phase); break;
                        case Wave::Square: s = phase < l.duty ? 1.0 : -1.0; break;
                        case Wave::Saw: s = 2.0 * phase - 1.0; break;
                        case Wave::Triangle: s = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
                        case Wave::Noise:
                            // Drawing at the first sample as well gives each note its own value at
                            // once instead of holding the last one. The division maps the 32-bit
                            // range onto -1..1.
                            if (wrapped || i == first)
                                held = static_cast<float>(NextNoise(noise) / 2147483647.5 - 1.0);
                            s = held;
                            break;
                    }
                }
                if (l.lowpass > 0) {
                    double fc = l.lowpassEnd > 0 ? l.lowpass * std::pow(l.lowpassEnd / l.lowpass, u)
                                                 : l.lowpass;
                    // One-pole low-pass: each sample moves lp by the fraction a towards the input.
                    // At 1000 Hz and a rate of 22050, a is about 0.25.
                    double a = 1.0 - std::exp(-kTwoPi * fc / sr);
                    lp += a * (s - lp);
                    s = lp;
                }
                if (l.highpass > 0) {
                    double a = 1.0 - std::exp(-kTwoPi * l.highpass / sr);
                    // The high-pass subtracts a low-passed copy of the signal, and works on the
                    // output of the low-pass above.
                    hpLow += a * (s - hpLow);
                    s -= hpLow;
                }
                mix[static_cast<size_t>(i)] += static_cast<float>(s * env * l.gain);
            }
            noteStart += n.duration;
        }
    }

    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Summed layers can exceed full scale, so the clamp must come before the conversion, where
        // larger values wouldn't fit in 16 bits. Full scale maps to -32767..32767.
        float v = std::clamp(mix[i] * gain, -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
    }
    return out;
}

}  // namespace platform
