#pragma once
// An on/off control: a click flips isOn. graphic (a check mark) is shown or hidden to match
// when the toggle wakes and whenever SetIsOn or a click sets isOn; between those, code may
// show or hide the mark itself. onValueChanged runs after every change of isOn made through
// SetIsOn or a click.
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
    /// Shows the graphic if isOn, hides it otherwise.
    void UpdateGraphic();

    void Awake() override { UpdateGraphic(); }
};

}  // namespace platform
