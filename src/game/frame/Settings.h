#pragma once
// The player's settings: music and effects volume, the frame cap, the UI scale, the
// floating damage numbers, the screen shake of big hits, whether the auto modes start on,
// whether the how-to screen of the first start has been dismissed, and the language. Kept in
// "settings.json" in the persistent data directory, written with the platform's atomic write (a
// crash leaves the old file or the new one).
//
// File: a JSON object with the keys below; missing keys take their defaults, unknown keys are
// ignored, numbers outside their range are brought into it (volumes 0..1, UI scale
// kMinUiScale..kMaxUiScale, a frame cap other than 30 is 60; a language with no catalogue is
// one not chosen yet). A file that is not a JSON
// object, or whose values have the wrong type, is not the player's settings: it is moved
// aside as "settings.corrupt.json" ("settings.corrupt2.json", ... when that exists) and the
// defaults are used. A missing file is the first start: defaults, nothing written. A file
// that is there but cannot be read (permissions) may be fine tomorrow: the defaults are used
// for this session and the file is left as it is, never saved over.
//
// Current() is the process-wide copy the game reads (the damage numbers, the screens) and
// Apply pushes it to the platform (audio levels, frame cap, canvas scale).
#include <string>
#include <vector>

namespace game {

struct GameSettings {
    float musicVolume = 0.8f;      // 0..1
    float effectsVolume = 1.0f;    // 0..1
    int frameCap = 60;             // frames per second in the window: 30 or 60
    float uiScale = 1.0f;          // factor on the HUD's size
    bool damageNumbers = true;     // floating damage numbers over units
    bool cameraShake = true;       // the view shakes on big hits
    bool autoModesAtStart = true;  // both auto modes on when the game starts
    bool howToSeen = false;        // the first start's how-to screen was dismissed
    std::string language;          // catalogue code ("ja", "en"); empty: not chosen yet

    bool operator==(const GameSettings&) const = default;
};

class Settings {
public:
    static constexpr float kMinUiScale = 0.75f;
    static constexpr float kMaxUiScale = 1.5f;

    enum class LoadResult { loaded, missing, keptAside, unreadable };

    /// The settings in use (defaults until Load).
    static GameSettings& Current();
    /// "<persistent data directory>/settings.json".
    static std::string DefaultPath();

    /// Reads path into out (see the file rules above). message, when given, receives one
    /// line for the player when the file was kept aside (or could not be moved) or could not
    /// be read.
    static LoadResult Load(const std::string& path, GameSettings& out,
                           std::string* message = nullptr);
    /// Writes s to path atomically; false when the folder cannot be written.
    static bool Save(const std::string& path, const GameSettings& s);
    /// The file text for s (pretty-printed, keys in a fixed order).
    static std::string ToText(const GameSettings& s);

    /// Loads Current() from the default path and applies it (one line on stderr when the
    /// file was kept aside or cannot be read).
    static void LoadCurrent();
    /// Saves Current() to the default path (one line on stderr when it cannot). Does nothing
    /// after LoadCurrent found a file it could not read: that file is the player's.
    static void SaveCurrent();
    /// Pushes s to the platform: audio volumes, the window's frame cap, the UI scale, the
    /// language (Japanese while none is chosen; the override instead while there is one).
    static void Apply(const GameSettings& s);

    /// Whether this process shows the how-to screen when the lobby opens and it has not been
    /// dismissed yet. Off unless the window turns it on (the game itself, without
    /// --skip-intro): headless runs, tests and the tools never wait for a tap.
    static bool howToWanted();
    static void SetHowToWanted(bool on);
    /// The first start's language: the first of the system's preferred locales (best first)
    /// that has a catalogue, else Japanese.
    static std::string LanguageForLocales(const std::vector<std::string>& locales);
    /// A language for this run only (--lang): Apply uses it and it is never saved. False
    /// when there is no catalogue for code.
    static bool SetLanguageOverride(const std::string& code);
    /// Back to the settings' own language (the player chose one on the settings screen).
    static void ClearLanguageOverride();
};

}  // namespace game
