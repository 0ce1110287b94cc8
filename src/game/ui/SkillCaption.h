#pragma once
// The name of the skill the player presses: a press of a skill button (or its key) shows
// the skill's name in the current language beside the skill cluster; it stays while the
// button is held and for `hold` seconds after the release, then fades out over `fade`
// seconds (unscaled time, so a hit-stop or a slowed game does not keep it up). The button
// glyphs stay short; this is where a new player reads what a button does.
//
// Sits on the caption's Text object (content: the HUD); JoystickSkill calls it.
#include "game/frame/GameEnums.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class SkillCaption : public platform::Component {
public:
    platform::Ref<platform::Text> text;
    float hold = 0.8f;  // seconds the name stays after the release
    float fade = 0.4f;  // seconds it takes to fade out after that

    /// Shows skill's name (nothing for SkillName::no) until Release.
    void Show(SkillName skill);
    /// The button was let go: the name stays `hold` seconds more, then fades.
    void Release();
    /// The alpha the name is drawn with now (0: not shown).
    float alpha() const;

    void Awake() override;
    void Update() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("text", &SkillCaption::text)
            .Field("hold", &SkillCaption::hold)
            .Field("fade", &SkillCaption::fade);
    }

private:
    void SetAlpha(float a);

    bool held_ = false;
    float sinceRelease_ = 0;  // seconds since Release while not held
    bool shown_ = false;
};

}  // namespace game
