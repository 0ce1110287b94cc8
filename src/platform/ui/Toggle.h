#pragma once
// An on/off control: a click flips isOn; graphic (a check mark) is shown exactly while on.
// onValueChanged runs after every change of isOn made through SetIsOn or a click.
#include <functional>
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;

class Toggle : public Component {
public:
    bool isOn = true;
    bool interactable = true;
    Ref<Graphic> graphic;
    UiEvent onValueChanged;  // content calls and listeners; read isOn inside

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("isOn", &Toggle::isOn)
            .Field("interactable", &Toggle::interactable)
            .Field("graphic", &Toggle::graphic)
            .Field("onValueChanged", &Toggle::onValueChanged);
    }

    /// Sets isOn; runs onValueChanged only when the value changes and notify is true.
    void SetIsOn(bool on, bool notify = true);
    /// A click: flips isOn when active, enabled and interactable.
    void Click();
    bool IsInteractable() const;
    /// Shows the graphic exactly while isOn (also applied by every layout).
    void UpdateGraphic();

    void Awake() override { UpdateGraphic(); }
};

}  // namespace platform
