#include "game/control/JoystickSkill.h"

#include <cmath>
#include <string>

#include "game/control/Joystick.h"
#include "game/control/PlayerManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/replay/ReplayInputs.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextBuf.h"
#include "platform/ui/PointerEventData.h"

namespace game {

RR_REGISTER_COMPONENT(JoystickSkill);

namespace {
constexpr const char* kFull = "full";

UnitBace* CurrentHero() {
    PlayerManager* pm = PlayerManager::Instance();
    return pm ? pm->Hero() : nullptr;
}

// The value `no` marks an empty slot and is turned into nullptr, so callers test the pointer
// alone.
Skill* Usable(Skill& s) { return s.skillName != SkillName::no ? &s : nullptr; }
}  // namespace

JoystickSkill::~JoystickSkill() = default;

// skill_ points into data held by the hero, so it is given out just while owner_ refers to one.
// The other methods go through here instead of reading skill_.
Skill* JoystickSkill::skill() const { return owner_ ? skill_ : nullptr; }

bool JoystickSkill::Shown(const platform::Ref<platform::Image>& i) {
    const platform::Image* img = i.Get();
    return img && img->enabled();
}

void JoystickSkill::Show(const platform::Ref<platform::Image>& i, bool on) {
    if (platform::Image* img = i.Get(); img && img->enabled() != on) img->SetEnabled(on);
}

// Sets the animator flag and the image together, and writes them on a change alone, since
// FixedUpdate calls this repeatedly.
void JoystickSkill::SetFull(bool on) {
    if (platform::Animator* a = anim.Get(); a && a->GetBool(kFull) != on) a->SetBool(kFull, on);
    Show(imageFull, on);
}

void JoystickSkill::Init() {
    UnitBace* h = CurrentHero();
    const std::string& name = gameObject().name();
    bool named = true;
    Skill* s = nullptr;
    if (name == "Handle (1)")
        s = h ? Usable(h->skills.attack) : nullptr;
    else if (name == "Handle (2)")
        s = h ? Usable(h->skills.skill) : nullptr;
    else if (name == "Handle (3)")
        s = h ? Usable(h->skills.ultimate) : nullptr;
    else if (name == "Handle (4)")
        s = h ? Usable(h->skills.item) : nullptr;
    else if (name == "Handle (5)")
        s = h && !LobbyManager::Instance() && !h->skills.itemList.empty()
                ? &h->skills.itemList.front()
                : nullptr;
    else
        named = false;
    // An object with another name keeps the binding it had. A known name without a usable skill
    // clears both members, so no old hero stays bound.
    if (named) {
        skill_ = s;
        owner_ = s ? h : nullptr;
    }
    // No count of whole seconds equals -1, so the next FixedUpdate rewrites the cooldown text for
    // the new skill.
    shownUses_ = -1;
    shownCool_ = -1;

    Skill* sk = skill();
    if (sk && sk->skillName != SkillName::no) {
        UnitBace* o = owner_.Get();
        if (o && o->mp < sk->cost) Show(imageUnAble, true);
        if (sk->coolTime == 0)
            if (platform::Image* c = imageCool.Get()) c->fillAmount = 0;
        const bool limited = sk->useTimes != 0;
        Show(imageTimes, limited);
        if (platform::Text* t = textTimes.Get(); t && t->enabled() != limited)
            t->SetEnabled(limited);
        if (sk->spell == SpellType::select) Show(imageSelect, true);
    } else {
        // The image makes OnPointerDown refuse an empty button.
        Show(imageUnAble, true);
    }
}

int JoystickSkill::Slot() const {
    const Joystick* stick = Joystick::Instance();
    for (int slot = 1; stick && slot <= 5; ++slot)
        if (stick->Handle(slot) == this) return slot;
    return 0;
}

void JoystickSkill::OnPointerDown(platform::PointerEventData* eventData) {
    // A finger on the button, as a replay keeps it: the slot and the finger.
    uint8_t b[5];
    const ReplayInputs::Routed r(
        InputChannel::skillPress,
        ReplayInputs::PackSlot(b, Slot(), eventData ? eventData->pointerId : 0), eventData ? 5 : 0);
    Skill* sk = skill();
    UnitBace* h = owner_.Get();
    if (Shown(imageUnAble) || !sk || !h) return;
    if (h->IsDying()) return;
    if (h->anim && h->anim->IsInState("gethit")) return;
    if (sk->disAble) return;
    if (SkillCaption* c = caption.Get()) c->Show(sk->skillName);
    Show(imageSelect, true);
    if (eventData && sk->canMove)
        if (Joystick* stick = Joystick::Instance()) stick->OnPointerDown(eventData);
    sk->isKeeping = true;
    h->isKeepingSkill = true;
    sk->nowKeepTime = 0;
    if (sk->spell != SpellType::click) Spelld();
}

void JoystickSkill::OnPointerUp(platform::PointerEventData* eventData) {
    uint8_t b[5];
    const ReplayInputs::Routed r(
        InputChannel::skillRelease,
        ReplayInputs::PackSlot(b, Slot(), eventData ? eventData->pointerId : 0), eventData ? 5 : 0);
    if (SkillCaption* c = caption.Get()) c->Release();
    Skill* sk = skill();
    if (!sk || !sk->isKeeping) return;
    if (sk->spell == SpellType::select) {
        Show(imageSelect, !Shown(imageSelect));
        return;
    }
    Show(imageSelect, false);
    if (sk->canMove)
        if (Joystick* stick = Joystick::Instance()) stick->OnPointerUp(eventData);
    UnitBace* h = owner_.Get();
    if (h && h->IsDying() && sk->spell == SpellType::click) {
        // A press held over the killing blow casts nothing on its release: the cast would
        // replace the death clip. A hold that already cast ends as usual below.
        sk->isKeeping = false;
        h->isKeepingSkill = false;
        if (platform::Image* k = imageKeep.Get()) k->fillAmount = 0;
        SetFull(false);
        return;
    }
    if (sk->isKeeping) {
        if (sk->spell == SpellType::click) Spelld();
        Cold();
    }
}

void JoystickSkill::OnDrag(platform::PointerEventData* eventData) {
    Skill* sk = skill();
    if (!sk || !sk->isKeeping || !sk->canMove) return;
    if (Joystick* stick = Joystick::Instance()) stick->OnDrag(eventData);
}

void JoystickSkill::Spelld() {
    Skill* sk = skill();
    if (UnitBace* h = owner_.Get(); h && sk) h->Spelld(*sk);
}

void JoystickSkill::Cold() {
    if (platform::Image* k = imageKeep.Get()) k->fillAmount = 0;
    SetFull(false);
    Skill* sk = skill();
    if (UnitBace* h = owner_.Get(); h && sk) h->Cold(*sk, 0);
}

void JoystickSkill::FixedUpdate() {
    Skill* sk = skill();
    if (!sk || !CurrentHero()) return;

    if (platform::Image* c = imageCool.Get()) {
        if (sk->coolTime > 0 || sk->nowCoolTime > 0 || c->fillAmount > 0)
            c->fillAmount = sk->coolTime > 0 ? sk->nowCoolTime / sk->coolTime : 0;
    }
    if (platform::Text* t = textCool.Get()) {
        // Whole seconds left, rounded up, while the cooldown runs; rebuilt only on change.
        const int left = sk->nowCoolTime > 0 ? static_cast<int>(std::ceil(sk->nowCoolTime)) : 0;
        if (left != shownCool_) {
            shownCool_ = left;
            platform::TextBuf n;
            if (left > 0) platform::NumberText::Int(n, left);
            t->text.assign(n.view());
            t->SetEnabled(left > 0);
        }
    }

    platform::Image* charge = imageCharge.Get();
    if (sk->chargePara > 0 || sk->nowChargePara > 0 || (charge && charge->fillAmount > 0)) {
        if (sk->nowChargePara != 0) {
            if (charge)
                charge->fillAmount = sk->chargePara > 0 ? sk->nowChargePara / sk->chargePara : 1;
            SetFull(sk->nowChargePara == sk->chargePara);
        } else {
            if (charge) charge->fillAmount = 0;
            SetFull(false);
        }
    }

    platform::Image* keep = imageKeep.Get();
    if (sk->isKeeping &&
        (sk->keepTime > 0 || sk->nowKeepTime > 0 || (keep && keep->fillAmount > 0))) {
        if (Shown(imageUnAble)) {
            OnPointerUp(nullptr);
        } else if (keep) {
            keep->fillAmount = sk->keepTime > 0 ? sk->nowKeepTime / sk->keepTime : 0;
        }
        // A release just above already ended the hold; the gauge is empty again then.
        if (sk->isKeeping && sk->keepTime > 0 && sk->nowKeepTime >= sk->keepTime) {
            SetFull(true);
            if (sk->spell == SpellType::loop) OnPointerUp(nullptr);
        }
    }

    if (sk->useTimes != 0 && sk->nowUseTimes != shownUses_) {
        shownUses_ = sk->nowUseTimes;
        if (platform::Text* t = textTimes.Get()) {
            platform::TextBuf n;
            platform::NumberText::Int(n, sk->nowUseTimes);
            t->text.assign(n.view());
        }
    }

    Show(imageUnAble, sk->disAble);
}

void JoystickSkill::OnDisable() {
    // Takes the same path as a lifted finger, so a click skill that is being held is cast when the
    // button is disabled.
    if (skill()) OnPointerUp(nullptr);
}

}  // namespace game
