#pragma once
// The tip box of the lobby: one line of guidance (two with the default text).
#include <optional>
#include <string>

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

    /// Shows str, or the default guidance without one.
    void Show(std::optional<std::string> str = std::nullopt);
    void Hide();

    static constexpr const char* kDefault = "光る者が召喚を待っておる。\nその者たちへタッチを...";

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("text", &UITips::text).Field("obj", &UITips::obj);
    }
};

}  // namespace game
