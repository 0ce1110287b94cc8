#include "game/frame/Settings.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <type_traits>

#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldTable.h"
#include "platform/content/Json.h"
#include "platform/content/JsonText.h"
#include "platform/core/Application.h"
#include "platform/files/Files.h"
#include "platform/text/Lang.h"
#include "platform/ui/Canvas.h"

namespace game {

namespace {

// "<folder>/settings.json" -> "<folder>/settings.corrupt<n>.json" (n empty for 1), the
// same naming the rune saves use.
std::string AsideName(const std::string& path, int n) {
    // Only the stem of the given path is kept and the ending is fixed: "a/settings.txt" with n = 3
    // gives "a/settings.corrupt3.json".
    std::filesystem::path p(path);
    std::filesystem::path stem = p.parent_path() / p.stem();
    return stem.string() + ".corrupt" + (n > 1 ? std::to_string(n) : std::string()) + ".json";
}

float Clamp(float v, float lo, float hi) {
    // NaN is tested first because both comparisons are false for it and it would pass through
    // unchanged. In 0.75..1.5, NaN gives 0.75 and 1.7 gives 1.5.
    return std::isnan(v) ? lo : v < lo ? lo : v > hi ? hi : v;
}

// Reads one key; false when it is there with the wrong type.
template <class T>
bool Take(const platform::Json& j, const char* key, T& out) {
    auto it = j.find(key);
    // An absent key counts as success and leaves out untouched, which is how the default survives.
    if (it == j.end()) return true;
    // bool is an integral type as well, so it needs its own branch first; otherwise true and false
    // would be refused as non-integers.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
        out = it->template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) return false;
        try {  // a number the field cannot hold is as wrong as a string
            platform::FieldCodec<T>::Read(out, *it, platform::ReadContext{});
        } catch (const platform::ContentError&) {
            return false;
        }
    } else {
        // Whole numbers are accepted for float fields, so a volume written as 1 is as good as 1.0.
        if (!it->is_number()) return false;
        out = it->template get<T>();
    }
    return true;
}

bool TakeText(const platform::Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// The run's --lang, which Apply prefers and nothing saves.
std::string& LanguageOverride() {
    static std::string code;
    return code;
}

}  // namespace

namespace {
bool gHowToWanted = false;
}  // namespace

bool Settings::howToWanted() { return gHowToWanted; }
void Settings::SetHowToWanted(bool on) { gHowToWanted = on; }

GameSettings& Settings::Current() {
    static GameSettings s;
    return s;
}

std::string Settings::DefaultPath() {
    return (std::filesystem::path(platform::Files::PersistentDataPath()) / "settings.json")
        .string();
}

Settings::LoadResult Settings::Load(const std::string& path, GameSettings& out,
                                    std::string* message) {
    out = GameSettings{};
    std::string text;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return LoadResult::missing;
    if (!platform::Files::FileExists(path) || !platform::Files::ReadAllText(path, text)) {
        if (message)
            *message = "riftrooms: cannot read the settings file " + path +
                       "; using the default settings, and the file is left as it is";
        return LoadResult::unreadable;
    }
    platform::Json j = platform::JsonText::ParseOrNull(text);
    GameSettings s;
    bool ok = j.is_object();
    if (ok) {
        ok = Take(j, "musicVolume", s.musicVolume) && Take(j, "effectsVolume", s.effectsVolume) &&
             Take(j, "frameCap", s.frameCap) && Take(j, "uiScale", s.uiScale) &&
             Take(j, "damageNumbers", s.damageNumbers) && Take(j, "cameraShake", s.cameraShake) &&
             Take(j, "autoModesAtStart", s.autoModesAtStart) && Take(j, "howToSeen", s.howToSeen) &&
             TakeText(j, "language", s.language);
    }
    if (ok) {
        s.musicVolume = Clamp(s.musicVolume, 0, 1);
        s.effectsVolume = Clamp(s.effectsVolume, 0, 1);
        s.uiScale = Clamp(s.uiScale, kMinUiScale, kMaxUiScale);
        s.frameCap = s.frameCap == 30 ? 30 : 60;
        if (!s.language.empty() && !platform::Lang::Catalog(s.language)) s.language.clear();
        out = s;
        return LoadResult::loaded;
    }
    // Not ours to overwrite: the player may want to see what was in it.
    std::string aside;
    for (int n = 1; n < 1000; ++n) {
        aside = AsideName(path, n);
        if (!platform::Files::FileExists(aside)) break;
    }
    std::filesystem::rename(path, aside, ec);
    if (message) {
        *message = ec ? "riftrooms: the settings file " + path +
                            " cannot be read and cannot be moved aside; using the default settings"
                      : "riftrooms: the settings file " + path + " cannot be read; kept it as " +
                            aside + " and using the default settings";
    }
    return LoadResult::keptAside;
}

std::string Settings::ToText(const GameSettings& s) {
    // An ordered object keeps the keys in this order; the library writes numbers the same
    // way whatever the process locale (a comma-decimal locale must not break the file).
    platform::Json j;
    auto hundredths = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    j["musicVolume"] = hundredths(s.musicVolume);
    j["effectsVolume"] = hundredths(s.effectsVolume);
    j["frameCap"] = s.frameCap;
    j["uiScale"] = hundredths(s.uiScale);
    j["damageNumbers"] = s.damageNumbers;
    j["cameraShake"] = s.cameraShake;
    j["autoModesAtStart"] = s.autoModesAtStart;
    j["howToSeen"] = s.howToSeen;
    if (!s.language.empty()) j["language"] = s.language;
    return j.dump(2) + "\n";
}

bool Settings::Save(const std::string& path, const GameSettings& s) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, and then there is no folder to create.
    if (!dir.empty() && !platform::Files::CreateDirectory(dir.string())) return false;
    return platform::Files::WriteAllText(path, ToText(s));
}

namespace {
// False once the player's file could not be read: saving would replace what is in it.
bool gMaySave = true;
}  // namespace

void Settings::LoadCurrent() {
    std::string message;
    const LoadResult r = Load(DefaultPath(), Current(), &message);
    if (r == LoadResult::keptAside || r == LoadResult::unreadable)
        std::fprintf(stderr, "%s\n", message.c_str());
    gMaySave = r != LoadResult::unreadable;
    Apply(Current());
}

void Settings::SaveCurrent() {
    if (!gMaySave) return;
    if (!Save(DefaultPath(), Current()))
        std::fprintf(stderr,
                     "riftrooms: cannot write %s; the settings last only until the game ends\n",
                     DefaultPath().c_str());
}

std::string Settings::LanguageForLocales(const std::vector<std::string>& locales) {
    const std::vector<std::string> available = platform::Lang::Available();
    for (const std::string& l : locales)
        if (std::string m = platform::Lang::Match(l, available); !m.empty()) return m;
    return std::string(platform::Lang::kDefault);
}

bool Settings::SetLanguageOverride(const std::string& code) {
    if (!platform::Lang::Catalog(code)) return false;
    LanguageOverride() = code;
    return true;
}

void Settings::ClearLanguageOverride() { LanguageOverride().clear(); }

void Settings::Apply(const GameSettings& s) {
    platform::AudioSystem::SetLevels(s.musicVolume, s.effectsVolume);
    platform::Application::SetTargetFrameRate(s.frameCap);
    platform::Canvas::SetUserScale(s.uiScale);
    const std::string& code = !LanguageOverride().empty() ? LanguageOverride() : s.language;
    if (code.empty() || !platform::Lang::SetCurrent(code))
        platform::Lang::SetCurrent(platform::Lang::kDefault);
}

}  // namespace game
