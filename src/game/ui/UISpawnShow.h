#pragma once
// The wave banner: announces the previewed next wave during an adventure ("ラストバトル！！"
// before the eighth fight).
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class UISpawnShow : public platform::Component {
public:
    platform::Ref<platform::Text> text;
    platform::Ref<platform::GameObject> obj;  // the banner

    void Show();
    void Hide();

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("text", &UISpawnShow::text).Field("obj", &UISpawnShow::obj);
    }
};

}  // namespace game
