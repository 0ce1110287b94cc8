/*
 * Renders sound recipes written in JSON into 16-bit samples and checks length, pitch, envelope and
 * seeding from the samples themselves. Malformed recipes must raise a ContentError that names the
 * file and the field. Most tests call AudioClip::FromRecipe through a small helper and own the
 * resulting clip. The last two work on real folders: one renders the shipped recipes and compares
 * them with the silent back end, the other goes through the asset store, which owns the clips it
 * finds.
 */
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRecipe.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/Json.h"

using platform::AudioClip;
using platform::AudioRecipe;
using platform::ContentError;
using platform::Json;

namespace {

// The file name is fixed, since it is only needed for error reports; name is what the clip is
// called when the recipe has no "name" of its own. A ContentError passes through to the caller.
std::unique_ptr<AudioClip> Make(const char* text, const char* name = "T") {
    return AudioClip::FromRecipe(Json::parse(text), "audio/T.json", name);
}

// Counts sign changes between neighbouring samples in [from, to). Zero counts as positive, so -5,
// 0, 5 is one crossing and 5, 0, 5 is none. to must not exceed the number of samples.
int ZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

}  // namespace

// Without "sampleRate" the rate is 22050, so 0.5 s gives 11025 samples. The clip ends where its
// last layer ends, plus the tail: (0.2 + 0.3 + 0.1) * 22050 = 13230. Layers are placed by their
// start and not one after another, so the third recipe ends at 0.75 s, and 0.75 * 8000 = 6000.
// Notes do follow one another and rests take up time: 0.4 * 22050 = 8820.
TEST(AudioRecipe, LengthIsSampleCountOverRateFromLayerEndsAndTail) {
    struct Case {
        const char* recipe;
        size_t samples;
    } cases[] = {
        {R"({"layers":[{"wave":"sine","duration":0.5}]})", 11025},
        {R"({"layers":[{"wave":"sine","start":0.2,"duration":0.3}],"tail":0.1})", 13230},
        {R"({"sampleRate":8000,"layers":[{"wave":"noise","duration":0.25},
                                         {"wave":"saw","start":0.5,"duration":0.25}]})",
         6000},
        {R"({"layers":[{"wave":"square","notes":[{"pitch":"A4","duration":0.1},
                                                 {"pitch":"rest","duration":0.1},
                                                 {"pitch":440,"duration":0.2}]}]})",
         8820},
    };
    for (auto& c : cases) {
        auto clip = Make(c.recipe);
        EXPECT_EQ(clip->samples.size(), c.samples) << c.recipe;
        EXPECT_FLOAT_EQ(clip->length, static_cast<float>(c.samples) / clip->sampleRate) << c.recipe;
    }
}

TEST(AudioRecipe, SineHasItsPitchAndRestsAreSilent) {
    // 441 Hz at 22050 Hz is exactly 50 samples per period: 2 zero crossings per period.
    auto clip = Make(R"({"layers":[{"wave":"sine","freq":441,"attack":0,"release":0,
                                    "notes":[{"pitch":441,"duration":1.0},
                                             {"pitch":"rest","duration":0.5}]}]})");
    // 1.5 s at 22050 Hz. An ASSERT, because the code below reads the first 22050 samples by index.
    ASSERT_EQ(clip->samples.size(), 33075u);
    int crossings = ZeroCrossings(clip->samples, 0, 22050);
    // One second holds 441 periods with two crossings each, 882 in all; the margin of 2 covers the
    // two ends of the range.
    EXPECT_NEAR(crossings, 882, 2);
    // ASSERT stops at the first sample that is not zero, where EXPECT could report thousands of
    // them.
    for (size_t i = 22050; i < clip->samples.size(); ++i) ASSERT_EQ(clip->samples[i], 0) << i;
}

TEST(AudioRecipe, EnvelopeRisesAndReleasesToSilence) {
    auto clip = Make(R"({"layers":[{"wave":"square","freq":100,"duration":1.0,
                                    "attack":0.5,"release":0.25}]})");
    // Largest absolute sample between two times in seconds. A square wave sits at plus or minus
    // its full amplitude, so this reads the envelope directly, whatever the phase.
    auto peak = [&](double t0, double t1) {
        int m = 0;
        for (size_t i = size_t(t0 * 22050); i < size_t(t1 * 22050); ++i)
            m = std::max(m, std::abs(int(clip->samples[i])));
        return m;
    };
    // The attack takes 0.5 s, so at 0.05 s the level is a tenth, about 3277 of 32767.
    EXPECT_LT(peak(0.0, 0.05), 4000);
    EXPECT_GT(peak(0.5, 0.75), 32000);
    // Release is linear to zero over its last 0.25 s.
    EXPECT_NEAR(peak(0.875, 0.876), 0.5 * 32767, 200);
    // The release runs from 0.75 to 1.0 s. At 0.875 s half of it is over, which gives the 0.5
    // above; at 0.99 s there is 0.01 / 0.25 = 0.04 left, and 0.041 leaves a little room.
    EXPECT_LT(peak(0.99, 1.0), 0.041 * 32767);
}

TEST(AudioRecipe, RenderingIsDeterministicAndSeeded) {
    const char* r1 = R"({"seed":3,"layers":[{"wave":"noise","duration":0.2}]})";
    const char* r2 = R"({"seed":4,"layers":[{"wave":"noise","duration":0.2}]})";
    // Renders the same text twice and compares every sample, so noise may depend on nothing but
    // the recipe.
    EXPECT_EQ(Make(r1)->samples, Make(r1)->samples);
    EXPECT_NE(Make(r1)->samples, Make(r2)->samples);
}

TEST(AudioRecipe, PitchNames) {
    EXPECT_FLOAT_EQ(AudioRecipe::PitchFrequency("A4"), 440.0f);
    EXPECT_NEAR(AudioRecipe::PitchFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(AudioRecipe::PitchFrequency("A#4"), 466.16f, 0.01f);
    // A flat and the sharp of the note below are the same pitch. Octaves double the frequency, so
    // A0 is 440 / 16 = 27.5.
    EXPECT_FLOAT_EQ(AudioRecipe::PitchFrequency("Bb4"), AudioRecipe::PitchFrequency("A#4"));
    EXPECT_NEAR(AudioRecipe::PitchFrequency("A0"), 27.5f, 0.001f);
    // PitchFrequency reports a bad name by returning 0 instead of throwing, so callers have to
    // test for 0. Refused here are a letter past G, an octave too high, a missing octave, a
    // lower-case letter, a doubled sharp and an empty name.
    for (const char* bad : {"H4", "A9", "A", "a4", "C#", "C##4", ""})
        EXPECT_EQ(AudioRecipe::PitchFrequency(bad), 0.0f) << bad;
}

// The two recipes with 30 s layers show how total length is blamed. A second layer ending at 40 +
// 30 = 70 s is itself the error, "layers[1]". With the layers ending at 25 + 30 = 55 s the error
// is "tail", because adding 10 makes 65. The limit therefore has to lie between these sums.
TEST(AudioRecipe, BadFieldsNameFileAndField) {
    struct Case {
        const char* recipe;
        // Full path of the field to blame. It is empty when the document itself is not an object,
        // as there is no field to name then.
        const char* field;
    } cases[] = {
        {R"({})", "layers"},
        {R"({"layers":[]})", "layers"},
        {R"({"volume":1,"layers":[{"wave":"sine","duration":1}]})", "volume"},
        {R"({"sampleRate":100,"layers":[{"wave":"sine","duration":1}]})", "sampleRate"},
        {R"({"sampleRate":22050.5,"layers":[{"wave":"sine","duration":1}]})", "sampleRate"},
        {R"({"gain":"loud","layers":[{"wave":"sine","duration":1}]})", "gain"},
        {R"({"seed":-1,"layers":[{"wave":"sine","duration":1}]})", "seed"},
        {R"({"layers":[{"wave":"tri","duration":1}]})", "layers[0].wave"},
        {R"({"layers":[{"duration":1}]})", "layers[0].wave"},
        {R"({"layers":[{"wave":"sine"}]})", "layers[0].duration"},
        {R"({"layers":[{"wave":"sine","duration":-1}]})", "layers[0].duration"},
        {R"({"layers":[{"wave":"sine","duration":0}]})", "layers[0].duration"},
        {R"({"layers":[{"wave":"sine","duration":1,"notes":[]}]})", "layers[0].notes"},
        {R"({"layers":[{"wave":"sine","duration":1},{"wave":"sine","duration":1,"sustain":2}]})",
         "layers[1].sustain"},
        {R"({"layers":[{"wave":"sine","duration":1,"freq":0}]})", "layers[0].freq"},
        {R"({"layers":[{"wave":"square","duration":1,"duty":1}]})", "layers[0].duty"},
        {R"({"layers":[{"wave":"sine","duration":1,"lowpassEnd":300}]})", "layers[0].lowpassEnd"},
        {R"({"layers":[{"wave":"sine","duration":1,"pitch":3}]})", "layers[0].pitch"},
        {R"({"layers":[{"wave":"sine","notes":[{"pitch":"C4","duration":0.1},
                                               {"pitch":"X9","duration":0.1}]}]})",
         "layers[0].notes[1].pitch"},
        {R"({"layers":[{"wave":"sine","notes":[{"pitch":"C4"}]}]})", "layers[0].notes[0].duration"},
        {R"({"layers":[{"wave":"sine","duration":30},{"wave":"sine","start":40,"duration":30}]})",
         "layers[1]"},
        {R"({"tail":10,"layers":[{"wave":"sine","duration":30},{"wave":"sine","start":25,"duration":30}]})",
         "tail"},
        {R"({"layers":[3]})", "layers[0]"},
        {R"([1,2])", ""},
    };
    for (auto& c : cases) {
        try {
            Make(c.recipe);
            // ADD_FAILURE does not return, so one recipe that is wrongly accepted does not hide
            // the results of those after it.
            ADD_FAILURE() << "accepted: " << c.recipe;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "audio/T.json") << c.recipe;
            EXPECT_EQ(e.field(), c.field) << c.recipe << " -> " << e.what();
        }
    }
}

TEST(AudioRecipe, NameDefaultsToFileNameAndMayBeGiven) {
    EXPECT_EQ(Make(R"({"layers":[{"wave":"sine","duration":0.1}]})", "Stem")->name, "Stem");
    EXPECT_EQ(Make(R"({"name":"Other","layers":[{"wave":"sine","duration":0.1}]})", "Stem")->name,
              "Other");
}

// The shipped recipes: every one loads, sounds (not all zeros) and stays inside 16 bits
// without long runs pinned at the limits; the silent back end plays each for exactly the
// length the clip reports.
TEST(AudioRecipe, ShippedRecipesLoadAndPlayForTheirLength) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(RIFTROOMS_CONTENT_DIR) / "audio";
    std::set<std::string> names;
    platform::SilentAudioBackend silent;
    // Looks at this directory alone and does not go down into subfolders.
    for (auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        Json j = Json::parse(in);
        std::string shown = "audio/" + entry.path().filename().string();
        auto clip = AudioClip::FromRecipe(j, shown, entry.path().stem().string());
        // Collects the clip's own name and not the file's, because a recipe may rename itself and
        // the list below asks for clip names.
        names.insert(clip->name);
        EXPECT_GT(clip->length, 0.02f) << shown;
        EXPECT_LT(clip->length, 10.0f) << shown;
        EXPECT_FLOAT_EQ(silent.PlaybackLength(*clip), clip->length) << shown;
        int peak = 0, pinned = 0;
        for (int16_t s : clip->samples) {
            peak = std::max(peak, std::abs(int(s)));
            // Counts samples at either limit over the whole clip, whether or not they are
            // neighbours.
            pinned += std::abs(int(s)) >= 32767 ? 1 : 0;
        }
        EXPECT_GT(peak, 3000) << shown;
        // Under one percent may be pinned: a clip of 22050 samples must have fewer than 220.
        EXPECT_LT(pinned, int(clip->samples.size() / 100)) << shown << " clips too much";
    }
    // These names must exist exactly as spelt. More recipes can be added without touching the
    // list, but renaming one of these fails here.
    for (const char* n : {"SwordSwish", "DamageHit", "Hit2", "Magic", "Water", "DoorOpen",
                          "DoorClose", "ButtonClick", "Win", "Lose", "Coin", "Explosion"})
        EXPECT_TRUE(names.count(n)) << n;
}

TEST(AudioRecipe, ContentFolderLoaderNamesClipsAfterTheirFiles) {
    namespace fs = std::filesystem;
    fs::path dir = testing_support::UniqueTempDir("rr_audio_content");
    fs::remove_all(dir);
    fs::create_directories(dir / "audio" / "sub");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadFolder reads it.
    std::ofstream(dir / "audio" / "sub" / "AudioTestBeep.json")
        << R"({"layers":[{"wave":"square","duration":0.2}]})";
    platform::Assets::Get().LoadFolder(dir.string());
    // The file lies in "audio/sub", yet the clip is found by the bare file name: the subfolder is
    // not part of it. The store is not cleared in this test, so the names used here should not
    // match those of other content.
    const AudioClip* beep = platform::Assets::Get().Find<AudioClip>("AudioTestBeep");
    ASSERT_NE(beep, nullptr);
    EXPECT_FLOAT_EQ(beep->length, 0.2f);

    fs::path bad = testing_support::UniqueTempDir("rr_audio_bad");
    fs::remove_all(bad);
    fs::create_directories(bad / "audio");
    std::ofstream(bad / "audio" / "AudioTestBad.json")
        << R"({"layers":[{"wave":"sine","duration":0.1,"atack":0.1}]})";
    try {
        platform::Assets::Get().LoadFolder(bad.string());
        ADD_FAILURE() << "bad recipe accepted";
    } catch (const ContentError& e) {
        // The loader builds this path itself, relative to the folder it was given, unlike the
        // tests above, which pass one in.
        EXPECT_EQ(e.file(), "audio/AudioTestBad.json");
        EXPECT_EQ(e.field(), "layers[0].atack");
    }
    fs::remove_all(dir);
    fs::remove_all(bad);
}
