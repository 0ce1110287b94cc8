#pragma once
// One of the five skill buttons. Its object name picks the hero's skill it shows:
// "Handle (1)" attack, "Handle (2)" skill, "Handle (3)" ultimate, "Handle (4)" item,
// "Handle (5)" the first extra item skill (the summon skill when companions were chosen;
// always empty in the lobby). Init rebinds it on every hero change.
//
// Press and release follow the skill's spell type: a `click` skill is cast on release, every
// other type on press; the release ends the cast and starts the cooldown, except for a
// `select` skill, whose release only toggles the selection marker. Skills that allow moving
// pass the finger on to the movement stick, so one finger casts and steers. Keys press and
// release without pointer data (no stick then).
//
// A press that casts names the skill in the caption (SkillCaption) until a moment after the
// release.
//
// Every fixed step the button shows the skill's cooldown (radial fill), charge and keep
// gauges and remaining uses, dims itself while the skill cannot be used, raises the
// animator flag "full" while a charge or keep gauge is full, and lets go by itself of a loop
// skill whose keep time is full and of a held skill that became unusable.
//
// The skill is a record of the hero it was bound to (kept by address, valid while that hero
// lives); the button reads as empty once that hero is gone.
#include "game/ui/SkillCaption.h"
#include "game/units/Skill.h"
#include "platform/anim/Animator.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class UnitBace;

class JoystickSkill : public platform::Component {
public:
    ~JoystickSkill() override;

    platform::Ref<platform::Image> imageUnAble;
    platform::Ref<platform::Image> imageCool;
    platform::Ref<platform::Image> imageCharge;
    platform::Ref<platform::Image> imageKeep;
    platform::Ref<platform::Image> imageSelect;
    platform::Ref<platform::Image> imageTimes;
    platform::Ref<platform::Text> textTimes;
    platform::Ref<platform::Animator> anim;
    /// Optional: seconds of cooldown left, shown over the fill while it runs.
    platform::Ref<platform::Text> textCool;
    /// Optional: shown while the "full" flag is up (a glow the player can see).
    platform::Ref<platform::Image> imageFull;
    /// Optional: names the skill while the button is pressed (see SkillCaption).
    platform::Ref<SkillCaption> caption;

    /// The hero's skill on this button, or nullptr.
    Skill* skill() const;

    /// Binds the button to the current hero's skill (see above).
    void Init();
    /// The stick's slot (1..5) this button is, or 0.
    int Slot() const;

    void OnPointerDown(platform::PointerEventData* eventData) override;
    void OnPointerUp(platform::PointerEventData* eventData) override;
    void OnDrag(platform::PointerEventData* eventData) override;

    void FixedUpdate() override;
    void OnDisable() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("imageUnAble", &JoystickSkill::imageUnAble)
            .Field("imageCool", &JoystickSkill::imageCool)
            .Field("imageCharge", &JoystickSkill::imageCharge)
            .Field("imageKeep", &JoystickSkill::imageKeep)
            .Field("imageSelect", &JoystickSkill::imageSelect)
            .Field("imageTimes", &JoystickSkill::imageTimes)
            .Field("textTimes", &JoystickSkill::textTimes)
            .Field("anim", &JoystickSkill::anim)
            .Field("textCool", &JoystickSkill::textCool)
            .Field("imageFull", &JoystickSkill::imageFull)
            .Field("caption", &JoystickSkill::caption);
    }

private:
    void Spelld();
    void Cold();
    void SetFull(bool on);
    static bool Shown(const platform::Ref<platform::Image>& i);
    static void Show(const platform::Ref<platform::Image>& i, bool on);

    Skill* skill_ = nullptr;
    platform::Ref<UnitBace> owner_;  // the hero whose record skill_ is
    int shownUses_ = -1;             // the count textTimes shows, so it is rebuilt only on change
    int shownCool_ = -1;             // the whole seconds textCool shows
};

}  // namespace game
