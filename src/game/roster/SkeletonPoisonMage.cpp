#include "game/roster/SkeletonPoisonMage.h"

#include <algorithm>

#include "game/ai/AiBase.h"
#include "game/frame/PoolWarmUp.h"
#include "game/roster/ScriptedKit.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

namespace game {

RR_REGISTER_COMPONENT(SkeletonPoisonMage);

namespace {
[[maybe_unused]] const bool kEvents = platform::AnimationEvents::Register<SkeletonPoisonMage>(
                                          "Attack", &SkeletonPoisonMage::Attack) &&
                                      platform::AnimationEvents::Register<SkeletonPoisonMage>(
                                          "Attack2", &SkeletonPoisonMage::Attack2);

constexpr const char* kCircle = "spawnMagicStant";
constexpr float kSacrifice = 9999999;
constexpr float kEnrageSpeed = 2.1f;
constexpr float kEnrageAttack = 1.4f;

UnitBace* UnitOf(const platform::Ref<platform::GameObject>& slot) {
    platform::GameObject* o = slot.Get();
    return o ? o->GetComponent<UnitBace>() : nullptr;
}

// A slot is free once its summon is dead, or back from the pool under another summoner:
// the pool hands a fallen skeleton to whoever summons next.
bool Free(const platform::Ref<platform::GameObject>& slot, const UnitBace* summoner) {
    UnitBace* u = UnitOf(slot);
    return !u || u->hp <= 0 || u->owner.Get() != summoner;
}
}  // namespace

void SkeletonPoisonMage::Start() {
    UnitBace::Start();
    stantTemplate = stantTemplate1;
    iTemplate = 1;
}

void SkeletonPoisonMage::Sound() {
    ScriptedKit::PlayAt(attackClip, transform().position(), kVolume);
}

void SkeletonPoisonMage::Attack() {
    Sound();
    UnitBace* t = target.Get();
    if (!t || t->hp < 1) return;
    const float radius = t->capsuleCol ? t->capsuleCol->radius : 0;
    // Measured to the edge of the target's capsule, so wide targets are hit from farther off: at
    // distance 2.5 with radius 0.5 the gap is 2, a hit if attackMissDistance is 2 or more.
    const float gap =
        platform::Vec3::Distance(transform().position(), t->transform().position()) - radius;
    if (gap <= attackMissDistance)
        t->TakeDamage(static_cast<float>(attack), this, DamageType::attack);
}

void SkeletonPoisonMage::PoolNeeds(PoolWarmUp& warm, int copies) const {
    // One cast summons up to six of a kind, each rising from its own circle (1.5 s); either
    // kind may fill every slot, and the summons bring what they make themselves.
    const int slots = copies * static_cast<int>(SkeletonArray.size());
    warm.Need(platform::Assets::Get().Load(kCircle), copies * (1 + kMaxExtraSummons));
    for (const TemplateRef* t : {&stantTemplate1, &stantTemplate2}) {
        warm.Need(*t, slots);
        // The slots are passed on as copies, so nested needs multiply: 2 mages ask for 12 of each
        // kind. The u != this test stops endless recursion when a template is this very mage.
        if (const platform::GameObject* kind = t->Get())
            if (const UnitBace* u = kind->GetComponent<UnitBace>(); u && u != this)
                u->PoolNeeds(warm, slots);
    }
}

void SkeletonPoisonMage::Attack2() {
    if (!noCost) mp -= 2;
    Sound();
    SummonOne();
    // SkeletonLastCount leaves out the last summon, as iArray is taken before that one is stored.
    // From an empty array the first cast makes 1 + 1 = 2 and records 6 - 5 = 1; if both live, the
    // next makes 1 + 2 = 3.
    const int extra = std::min(SkeletonLastCount + 1, kMaxExtraSummons);
    noCost = true;
    for (int i = 0; i < extra; ++i) {
        Sound();
        SummonOne();
    }
    noCost = false;
    SkeletonLastCount = static_cast<int>(SkeletonArray.size()) - iArray;
    if (iTemplate == 2) {
        stantTemplate = stantTemplate1;
        iTemplate = 1;
    } else if (iTemplate == 1) {
        stantTemplate = stantTemplate2;
        iTemplate = 2;
    }
}

int SkeletonPoisonMage::Compact() {
    int free = 0;
    for (size_t i = 0; i < SkeletonArray.size(); ++i) {
        if (Free(SkeletonArray[i], this)) {
            ++free;
            continue;
        }
        if (free != 0) {
            SkeletonArray[i - static_cast<size_t>(free)] = SkeletonArray[i];
            SkeletonArray[i] = platform::Ref<platform::GameObject>();
        }
    }
    return free;
}

void SkeletonPoisonMage::SummonOne() {
    const platform::GameObject* kind = stantTemplate.Get();
    if (!kind || SkeletonArray.empty()) return;
    const platform::Vec3 p =
        transform().position() + platform::Random::insideUnitSphere() * kSummonRadius;
    ScriptedKit::Make(kCircle, {p.x, 0.02f, p.z}, platform::Quat{0.7f, 0, 0, 0.7f});

    // Taken from the pool rather than made anew, so fallen summons come back instead of
    // piling up.
    platform::Node* n = ScriptedKit::Take(kind);
    UnitBace* u = n->gameObject().GetComponent<UnitBace>();
    if (!u) {
        n->gameObject().SetActive(false);
        return;
    }
    n->SetPosition({p.x, 0.01f, p.z});
    n->SetRotation(transform().root()->rotation());
    // A summon of this mage that fell and comes back from the pool is one summon, not two.
    for (auto& slot : SkeletonArray)
        if (slot.Get() == &u->gameObject()) slot = platform::Ref<platform::GameObject>();
    u->Init();
    u->owner = this;
    u->SetGroup(friendsGroup);
    u->attack = attack;
    u->hpMax += hpMax - 20;
    u->hp += hpMax - 20;
    if (AiBase* ai = u->ai.Get()) ai->Init(nullptr);

    if (kind->name() == "skel_happy" && u->anim) u->anim->SetTrigger("Jump");
    if (kind->name() == "skel_angry" && Enrages(*u) && u->anim) u->anim->SetTrigger("enraged");

    iArray = Compact();
    if (iArray == 0) {
        if (UnitBace* oldest = UnitOf(SkeletonArray[0]))
            oldest->TakeDamage(kSacrifice, nullptr, DamageType::self);
        iArray = Compact();
        // A death hook may keep the oldest standing; it is let go so the array still makes
        // room instead of sacrificing it over and over.
        if (iArray == 0) {
            SkeletonArray[0] = platform::Ref<platform::GameObject>();
            iArray = Compact();
        }
    }
    SkeletonArray[SkeletonArray.size() - static_cast<size_t>(iArray)] = &u->gameObject();
}

bool SkeletonPoisonMage::Enrages(UnitBace& summon) {
    enragedFalse = false;
    scratch_.clear();
    platform::Physics::OverlapSphere(summon.transform().position(), kEnrageRadius,
                                     1u << summon.gameObject().layer(), scratch_);
    // With no other collider in the sphere the summon enrages at once. Otherwise each one must be
    // active, and its unit, if it has one, alive, slower than 2.1, not yet enraged and below 1.4
    // times the summoner's attack: at attack 10, a neighbour with 13 passes and one with 15 stops
    // it.
    if (scratch_.size() > 1) {
        for (platform::Collider* c : scratch_) {
            platform::GameObject& o = c->gameObject();
            UnitBace* u = o.GetComponent<UnitBace>();
            if (!o.activeInHierarchy() || (u && u->hp < 1) ||
                (u && u->MoveSpeed() >= kEnrageSpeed) ||
                (u && !(attack * kEnrageAttack > static_cast<float>(u->attack))) ||
                (u && u->anim && u->anim->IsInState("enraged")))
                enragedFalse = true;
        }
    }
    return !enragedFalse;
}

}  // namespace game
