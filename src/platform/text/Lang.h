#pragma once
// The player's language: catalogues of texts by key, one per language, and the one in use.
//
// A catalogue is content/lang/<code>.json, read through the asset store:
//   { "name": "English",                       the language's own name (the settings row)
//     "texts": { "pause.title": "Pause", ... } }
// Keys are plain ASCII words joined by dots; texts are UTF-8. A text is data, never a
// format string of the C library: placeholders are {0}, {1}, ... (see Format), so a
// language may put the parts of a sentence in its own order.
//
// Japanese ("ja") is the default and the reference: a key a language lacks shows its
// Japanese text, and a key no catalogue has shows the key itself. Debug builds say so on
// stderr once per language (at the first lookup after the catalogues are read) and once per
// unknown key; release builds say nothing.
//
// Text(key) and Format never allocate beyond the output string's own capacity (once the
// missing-key notes of a debug build are made), so a screen may fill its labels in a
// fixed step.
//
// Changing the language (SetCurrent) takes effect at once: every keyed Text of the current
// world is filled again, and revision() moves on, so a screen that writes texts by code can
// see that it must write them again.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Asset.h"

namespace platform {

class World;

/// One language's texts, read from content/lang/<code>.json (name = the code).
class LangCatalog : public Asset {
public:
    std::string displayName;  // the language's own name
    std::map<std::string, std::string, std::less<>> texts;

    /// The text of key, or nullptr.
    const std::string* Find(std::string_view key) const;
};

class Lang {
public:
    /// The default language and the one every other falls back to.
    static constexpr std::string_view kDefault = "ja";

    /// The text of key in the current language (see the fallbacks above). The reference
    /// stays valid until the asset store is cleared.
    static const std::string& Text(std::string_view key);
    /// Whether the current language or Japanese has a text for key.
    static bool Has(std::string_view key);

    /// The code of the language in use ("ja" until SetCurrent).
    static const std::string& current();
    /// Switches to a loaded language: false (and nothing changes) when there is no
    /// catalogue for code. Refills the keyed Texts of the current world.
    static bool SetCurrent(std::string_view code);
    /// Codes of the loaded catalogues, Japanese first, the rest in code order.
    static std::vector<std::string> Available();
    /// The catalogue of code, or nullptr.
    static const LangCatalog* Catalog(std::string_view code);
    /// Counts language changes (SetCurrent that changed something).
    static unsigned revision();

    /// The language among `available` that suits a system locale such as "en_US", "en-GB"
    /// or "ja"; empty when none does.
    static std::string Match(std::string_view locale, const std::vector<std::string>& available);

    /// Writes the text of key into out with {0}, {1}, ... replaced by args (out's content is
    /// replaced; its capacity is kept). "{{" writes one '{'. A placeholder with no argument
    /// stays as written.
    static void Format(std::string& out, std::string_view key,
                       std::initializer_list<std::string_view> args);
    /// The same for a template text that is not a catalogue key.
    static void FormatText(std::string& out, std::string_view pattern,
                           std::initializer_list<std::string_view> args);

    /// Refills every keyed Text of world from the current language (SetCurrent does this for
    /// the current world).
    static void RefreshTexts(World& world);
};

}  // namespace platform
