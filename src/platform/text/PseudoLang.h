#pragma once
// A made-up language for checking layouts: every text of a catalogue, each line of it 40 %
// longer and its letters accented ("Settings" -> "Šéţţîñĝš àé"), placeholders and line
// breaks kept. Texts that read numbers ("format.*") stay as they are. Tests lay every screen
// out in it; `--lang pseudo` shows it in the window.
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/Lang.h"

namespace platform {

class PseudoLang {
public:
    static constexpr std::string_view kCode = "pseudo";
    /// How much longer each line gets (in characters).
    static constexpr float kGrowth = 0.4f;

    /// The pseudo text of one text.
    static std::string Text(std::string_view text);
    /// The pseudo catalogue of from, named kCode.
    static std::unique_ptr<LangCatalog> From(const LangCatalog& from);
    /// Adds the pseudo catalogue (made from English, else Japanese) to the asset store once;
    /// false when there is no catalogue to make it from.
    static bool Ensure();
};

}  // namespace platform
