#include "game/ui/SkillCaption.h"

#include <algorithm>

#include "game/frame/NameKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Time.h"

namespace game {

RR_REGISTER_COMPONENT(SkillCaption);

void SkillCaption::Awake() {
    if (!text) text = GetComponent<platform::Text>();
    SetAlpha(0);
}

void SkillCaption::Show(SkillName skill) {
    platform::Text* t = text.Get();
    const std::string key = SkillNameKey(skill);
    if (!t || key.empty()) return;
    if (t->key != key) t->SetKey(key);
    held_ = true;
    shown_ = true;
    sinceRelease_ = 0;
    SetAlpha(1);
}

void SkillCaption::Release() {
    held_ = false;
    sinceRelease_ = 0;
}

float SkillCaption::alpha() const {
    const platform::Text* t = text.Get();
    return t && shown_ ? t->color.a : 0.0f;
}

void SkillCaption::Update() {
    if (!shown_ || held_) return;
    sinceRelease_ += platform::Time::unscaledDeltaTime();
    if (sinceRelease_ <= hold) return;
    const float a = fade > 0 ? 1 - (sinceRelease_ - hold) / fade : 0.0f;
    if (a <= 0) {
        shown_ = false;
        SetAlpha(0);
        return;
    }
    SetAlpha(std::clamp(a, 0.0f, 1.0f));
}

void SkillCaption::SetAlpha(float a) {
    if (platform::Text* t = text.Get()) t->color.a = a;
}

}  // namespace game
