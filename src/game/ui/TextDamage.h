#pragma once
// One floating damage number (the catalog's TextDamage template carries it): a UI text
// under the screens canvas that follows a unit's node, drifts away in one of five
// directions and fades out. TextDamageManager starts and moves it; it holds state only.
#include <string>

#include "game/frame/GameEnums.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/ColorRGBA.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
class Animator;
class Node;
}  // namespace platform

namespace game {

class TextDamage : public platform::Component {
public:
    ~TextDamage() override;

    platform::Ref<platform::CanvasGroup> LayoutRoot;  // optional; alpha follows the text's
    platform::Ref<platform::Text> m_Text;
    platform::Node* trs = nullptr;  // own node, taken when created
    platform::Ref<platform::RectTransform> Rect;
    platform::Ref<platform::Animator> ani;  // the template's pop animation, optional
    platform::ColorRGBA m_Color;
    TextDamageWay movement = TextDamageWay::Up;
    float Xcountervail = 0;  // horizontal drift so far, canvas units
    float Ycountervail = 0;  // vertical drift so far
    int m_Size = 100;
    float m_Speed = 0;
    std::string m_text;
    platform::Ref<platform::Node> m_Transform;  // the unit's node it follows
    float Yquickness = 0;
    float YquicknessScaleFactor = 0;

    void Awake() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("LayoutRoot", &TextDamage::LayoutRoot)
            .Field("m_Text", &TextDamage::m_Text)
            .Field("Rect", &TextDamage::Rect)
            .Field("m_Color", &TextDamage::m_Color)
            .Field("movement", &TextDamage::movement)
            .Field("m_Size", &TextDamage::m_Size);
    }
};

}  // namespace game
