#pragma once
// The tip box of the lobby: one line of guidance (two with the default text).
#include <string_view>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class UITips : public platform::Component {
public:
    platform::Ref<platform::Text> text;
    platform::Ref<platform::GameObject> obj;  // the box

    /// Catalogue key of the default guidance.
    static constexpr std::string_view kDefault = "lobby.tips.default";

    /// Shows the text of a catalogue key in the current language (it follows a change of
    /// language while shown), or the default guidance without one.
    void Show(std::string_view key = kDefault);
    void Hide();

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("text", &UITips::text).Field("obj", &UITips::obj);
    }
};

}  // namespace game
