#include "game/ui/NpcBarBase.h"

#include <algorithm>

#include "game/control/PlayerManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/ui/NpcBarGird.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace game {

RR_REGISTER_COMPONENT(NpcBarBase);

namespace {
constexpr const char* kSetAniBar = "SetAniBar";
int Whole(float v) { return static_cast<int>(v); }
}  // namespace

NpcBarBase::~NpcBarBase() = default;

void NpcBarBase::Awake() {
    trs = &transform();
    gameObject().DontDestroyOnLoad();
}

int NpcBarBase::MaxValueHp() const {
    const platform::Slider* s = sliderHp.Get();
    return s ? Whole(s->maxValue) : 0;
}

void NpcBarBase::SetMaxValueHp(int v) {
    if (platform::Slider* s = sliderHp.Get()) s->SetMaxValue(static_cast<float>(v));
    if (platform::Slider* s = sliderHpAni.Get()) s->SetMaxValue(static_cast<float>(v));
}

// The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when its
// bounds cross.
int NpcBarBase::ClampHp(int v) const { return std::clamp(v, 0, std::max(0, MaxValueHp())); }

int NpcBarBase::ValueHp() const {
    const platform::Slider* s = sliderHp.Get();
    return s ? Whole(s->value) : 0;
}

void NpcBarBase::SetValueHp(int v) {
    platform::Slider* s = sliderHp.Get();
    if (!s) return;
    v = ClampHp(v);
    // The loss is taken before the slider moves: going from 500 to 380 adds 120 to damage, while a
    // rise adds nothing.
    if (static_cast<float>(v) < s->value) damage += Whole(s->value - static_cast<float>(v));
    s->SetValue(static_cast<float>(v));
    // The fill re-tiles when its rect changes size; a full bar re-pointed at a unit of
    // another size keeps its rect, so the tiles also follow the value here.
    if (NpcBarGird* g = hpBar.Get(); g && g->value != s->value / NpcBarGird::kHpPerTile)
        g->Retile();
    // Comes last, because the return to the pool levels the trail to ValueHp, which must already
    // read 0.
    if (v == 0) DestroyNpcBarByPool();
}

int NpcBarBase::ValueHpAni() const {
    const platform::Slider* s = sliderHpAni.Get();
    return s ? Whole(s->value) : 0;
}

void NpcBarBase::SetValueHpAni(int v) {
    platform::Slider* s = sliderHpAni.Get();
    if (!s) return;
    v = ClampHp(v);
    if (v == ValueHp()) damage = 0;
    s->SetValue(static_cast<float>(v));
}

int NpcBarBase::MaxValueMp() const {
    const platform::Slider* s = sliderMp.Get();
    return s ? Whole(s->maxValue) : 0;
}

void NpcBarBase::SetMaxValueMp(int v) {
    if (platform::Slider* s = sliderMp.Get()) s->SetMaxValue(static_cast<float>(v));
}

int NpcBarBase::ValueMp() const {
    const platform::Slider* s = sliderMp.Get();
    return s ? Whole(s->value) : 0;
}

void NpcBarBase::SetValueMp(int v) {
    if (platform::Slider* s = sliderMp.Get())
        s->SetValue(static_cast<float>(std::clamp(v, 0, std::max(0, MaxValueMp()))));
}

void NpcBarBase::InitTarget(UnitBace* unit) {
    inPool_ = false;
    target = unit;
    if (unit) {
        // Maximum first, as the value is clamped to it. A drop from the previous unit's value
        // counts as damage here, until levelling the trail below clears it.
        SetMaxValueHp(unit->hpMax);
        SetValueHp(unit->hp);
        SetMaxValueMp(unit->mpMax);
        SetValueMp(unit->mp);
    }
    if (NpcBarGird* g = hpBar.Get()) {
        const PlayerManager* pm = PlayerManager::Instance();
        const bool isHero = unit && pm && pm->Hero() == unit;
        g->color = isHero ? platform::ColorRGBA{0, 1, 0, 1} : platform::ColorRGBA{1, 0, 0, 1};
    }
    SetValueHpAni(ValueHp());
    if (inPool_) return;  // the unit had no HP left: the bar went straight back
    // One trailing step per bar: re-pointing a bar restarts its step rather than stacking
    // another one on top, which would make the trail run faster with every new target.
    CancelInvoke(kSetAniBar);
    InvokeRepeating(kSetAniBar, 0, GameManager::invokeLoopTime, &NpcBarBase::SetAniBar);
}

void NpcBarBase::Update() {
    if (ValueHp() <= 0) return;
    UnitBace* u = target.Get();
    if (!u) return;
    SetValueHp(u->hp);
    // SetValueHp has just filed the bar in the pool, so it must not be moved or written any more.
    if (ValueHp() == 0) return;
    SetMaxValueHp(u->hpMax);
    SetMaxValueMp(u->mpMax);
    SetValueMp(u->mp);
    const platform::Vec3 p = u->transform().position();
    transform().SetPosition({p.x, p.y + kHeightAboveUnit, p.z});
}

void NpcBarBase::SetAniBar() {
    if (damage == 0) return;
    // Until another blow adds to it, damage stays fixed while the trail closes, so a loss of 250
    // takes ten steps of 25. Losses under 10 would truncate to a step of 0, hence the minimum of
    // 1.
    const int step = std::max(1, Whole(static_cast<float>(damage) * kTrailFraction));
    if (ValueHp() < ValueHpAni()) SetValueHpAni(ValueHpAni() - step);
    // Catches a step that overshot and a heal past the trail; being level then clears damage.
    if (ValueHpAni() < ValueHp()) SetValueHpAni(ValueHp());
}

void NpcBarBase::DestroyNpcBarByPool() {
    if (inPool_) return;
    CancelInvoke();
    SetValueHpAni(ValueHp());
    // A bar in the pool follows nobody: still pointed at a monster that hid in grass, it
    // would go on standing over it and give it away.
    target.Reset();
    inPool_ = true;
    ++returnCount_;
    PoolManager::Instance().PushObj(&transform());
}

}  // namespace game
