// The AI controller: the skill pass, casting, movement planning, the fixed step and the
// contact re-plan. The movement modes are in AiBaseModes.cpp.
#include "game/ai/AiBase.h"

#include <algorithm>

#include "game/control/PlayerManager.h"
#include "game/frame/GameLayers.h"
#include "game/frame/GameManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/units/Skill.h"
#include "game/units/UnitAnimNames.h"
#include "game/units/UnitBace.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

#include "game/units/SkillMoveBase.h"

namespace game {

RR_REGISTER_COMPONENT(AiBase);

namespace {
constexpr float kPassPeriod = 0.5f;
constexpr float kHeroCostFactor = 1.8f;
constexpr float kFacingLimit = 90.0f;
constexpr float kContactHold = 0.5f;
// Share of its last step a straight walk may be put back by the navigation (sliding along
// an edge, pushed by a neighbour) before it counts as held.
constexpr float kHeldShare = 0.5f;

// A dash owns the unit's movement while it runs.
bool DashRunning(const UnitBace& u) {
    // The component may be present without a dash going on, so its `start` flag decides.
    if (const SkillMoveBase* m = u.skillMov.Get()) return m->start;
    return false;
}

}  // namespace

AiBase::AiBase() { skills.reserve(16); }
AiBase::~AiBase() = default;

// Asks the player manager each time, so the answer follows a change of hero.
bool AiBase::IsHero() const {
    PlayerManager* pm = PlayerManager::Instance();
    return my && pm && pm->Hero() == my;
}

bool AiBase::OnFriendlySide() const {
    GameManager* gm = GameManager::Instance();
    return my && gm && IsOnSide(gm->friendsList, my->col);
}

bool AiBase::OnEnemySide() const {
    GameManager* gm = GameManager::Instance();
    return my && gm && IsOnSide(gm->enemyList, my->col);
}

// Pauses the agent without switching it off; SetDestination clears the flag again when the agent
// is to walk.
void AiBase::HaltAgent() {
    if (my && my->nav) my->nav->isStopped = true;
}

float AiBase::RuningSpellDistance() const {
    return runingSkill ? runingSkill->spellDistance : 0.0f;
}

bool AiBase::IsContactTag(const platform::Collider& other) {
    const platform::GameObject& o = other.gameObject();
    return o.CompareTag(kUnitTag) || o.CompareTag(kObstacleTag);
}

void AiBase::AppendSkill(Skill& s) {
    // A record named `no` is an empty slot and must not reach the pass.
    if (s.skillName != SkillName::no) skills.push_back(&s);
}

void AiBase::Init(const SpawnEnemDate* entry) {
    UnitBace* unit = GetComponent<UnitBace>();
    if (!unit) return;
    my = unit;
    target = my->target;

    // One handler per controller: re-starting a detached controller replaces it.
    if (damageHandler_) my->damageEffects.Remove(damageHandler_);
    damageHandler_ = my->damageEffects.Add(
        [this](UnitBace* damged, UnitBace* attacker) { ReciveDamage(damged, attacker); });

    if (entry)
        spawnEnemDate = *entry;
    else
        spawnEnemDate.reset();

    SkillUnit& su = my->skills;
    if (!entry || entry->attackAble) AppendSkill(su.attack);
    if (!entry || entry->skillAble) AppendSkill(su.skill);
    if (!entry || entry->ultimateAble) AppendSkill(su.ultimate);
    if (!entry || entry->itemAble) AppendSkill(su.item);
    for (auto* list : {&su.attackList, &su.skillList, &su.ultimateList, &su.itemList})
        for (Skill& s : *list) AppendSkill(s);

    bornPos = pingPPos = my->transform().position();
    walking_ = false;
    aiStopDis = GameManager::AiStopDis;
    if (my->nav) my->nav->SetEnabled(true);

    // A unit without a usable skill keeps no running skill and stands on its mode "no".
    if (!skills.empty()) {
        runingSkill = skills[platform::Random::Range(0, static_cast<int>(skills.size()))];
        aiTypeNow = SetAiType(*runingSkill);
    } else {
        runingSkill = nullptr;
        aiTypeNow = AiType::no;
    }
    SetTargetPos(false, false);

    InvokeRepeating("Run", 0.0f, kPassPeriod, &AiBase::Run);
    if (my->nav) my->nav->stoppingDistance = 0;
    if (entry) skillColdPlus = entry->skillColdPlus;
}

// Slots are recognised by address, so the argument must be the unit's own record and not a copy. A
// skill from the additional lists matches no slot and keeps its own mode, as does a slot whose
// override is `no`.
AiType AiBase::SetAiType(const Skill& skill) const {
    if (my && spawnEnemDate) {
        const SpawnEnemDate& e = *spawnEnemDate;
        const SkillUnit& su = my->skills;
        if (&skill == &su.attack && e.attackAi != AiType::no) return e.attackAi;
        if (&skill == &su.skill && e.skillAi != AiType::no) return e.skillAi;
        if (&skill == &su.ultimate && e.ultimateAi != AiType::no) return e.ultimateAi;
        if (&skill == &su.item && e.itemAi != AiType::no) return e.itemAi;
    }
    return skill.aiType;
}

void AiBase::Run() {
    if (!my) return;
    if (DashRunning(*my)) return;
    if (!IsOnSide(my->friendsGroup, my->col)) return;
    if (my->isKeepingSkill) {
        SetDestination();
        return;
    }
    if (my->isSkilling) return;

    const bool hero = IsHero();
    const bool friendly = OnFriendlySide();
    const bool lobby = LobbyManager::Instance() != nullptr;
    bool skipped = false;
    for (size_t i = 0; i < skills.size(); ++i) {
        Skill& entry = *skills[i];
        if (lobby)
            target = lobbyBattleTime > 0 ? my->target : platform::Ref<UnitBace>();
        else
            target = my->target;
        UnitBace* tar = target.Get();

        if (friendly && !tar)
            aiTypeNow = hero ? AiType::chase : AiType::friendlyFllow;
        else
            aiTypeNow = SetAiType(entry);

        if (entry.disAble) {
            skipped = true;
            continue;
        }
        const int cost =
            hero ? static_cast<int>(static_cast<float>(entry.cost) * kHeroCostFactor) : entry.cost;
        if (cost > my->mp) {
            skipped = true;
            continue;
        }
        // The hero leaves targets it can finish with one basic hit to its attack slot.
        if (hero && tar && tar->hp <= my->attack && &entry != &my->skills.attack) {
            skipped = true;
            continue;
        }
        if (tar) {
            const platform::Vec3 myPos = my->transform().position();
            const platform::Vec3 to = tar->transform().position() - myPos;
            const bool inRange = to.Magnitude() < entry.spellDistance;
            const bool ready = !(entry.nowCoolTime > 0);
            const bool facing =
                platform::Vec3::Angle(my->transform().forward(), to) <= kFacingLimit;
            if (inRange && ready && facing) {
                // A cast ends the pass. Planning the walk on now would switch the run on,
                // and that ends the skill just started before its first hit and cuts its
                // cooldown to a tenth; the next pass plans once the cast is over.
                PlaySkills(entry);
                return;
            }
        }
        SetDestination();
        return;
    }
    if (skipped) SetDestination();
}

// Both ways of walking and the run animation are ended before the skill starts, so the unit casts
// standing.
void AiBase::PlaySkills(Skill& skill) {
    if (!my) return;
    HaltAgent();
    move = false;
    my->PlayAnime(anim_names::kRun, true, false);
    my->Spelld(skill);
    float extra = 0;
    if (OnEnemySide()) {
        // The floor is added whole, not just the difference. With a floor of 3 and an entry extra
        // of 1, a skill of 1 s gets 4 s extra and one of 5 s gets 1 s.
        if (skill.coolTime < skillColdPlusAiType) extra = skillColdPlusAiType;
        extra += skillColdPlus;
    }
    my->Cold(skill, extra);
    runingSkill = &skill;
}

// Ends in one of three states: standing (player input or goal reached), direct movement with the
// agent halted, or the agent walking with `move` off. Keeping the last two apart stops both from
// moving the unit at once.
void AiBase::SetDestination() {
    if (!my) return;
    PlayerManager* pm = PlayerManager::Instance();
    if (IsHero() && pm && pm->isPlayerMove > 0) {
        HaltAgent();
        move = false;
        return;
    }
    // The goal has to be chosen first, since the distance test and the choice of walker below both
    // depend on it.
    SetTargetPos(true, false);
    if (!my) return;
    const platform::Vec3 pos = my->transform().position();
    if (platform::Vec3::Distance(pos, targetPos) < aiStopDis) {
        HaltAgent();
        move = false;
        my->PlayAnime(anim_names::kRun, true, false);
        return;
    }
    my->PlayAnime(anim_names::kRun, true, true);
    // The second ping-pong leg is walked directly only once navTime has run out and its goal is
    // not home; otherwise the agent takes it.
    const bool bornDiffers = (targetPos - bornPos).Magnitude() >= 0.00001f;
    const bool direct = aiTypeNow == AiType::random || aiTypeNow == AiType::runAway || way1PingP ||
                        (way2PingP && navTime == 0 && bornDiffers);
    if (direct) {
        HaltAgent();
        move = true;
        return;
    }
    move = false;
    if (platform::NavMeshAgent* nav = my->nav) {
        nav->isStopped = false;
        // Here the move stat is a plain percentage: a speed of 4 with a stat of 150 gives 6,
        // whereas the direct walk in FixedUpdate counts whole hundreds.
        nav->speed = my->MoveSpeed() * static_cast<float>(my->move) / 100.0f;
        nav->SetDestination(targetPos);
    }
}

void AiBase::FixedUpdate() {
    const float dt = platform::Time::deltaTime();
    if (my && IsHero()) {
        PlayerManager* pm = PlayerManager::Instance();
        if ((pm && pm->isPlayerMove > 0) || (my->isSkilling && !my->isKeepingSkill)) {
            HaltAgent();
            move = false;
        }
    }
    if (colLoop > 0) colLoop = std::max(0.0f, colLoop - dt);
    if (navTime > 0) navTime = std::max(0.0f, navTime - dt);
    if (pingPChaseTime > 0) pingPChaseTime = std::max(0.0f, pingPChaseTime - dt);
    if (lobbyBattleTime > 0) {
        lobbyBattleTime -= dt;
        if (lobbyBattleTime < 0) {
            lobbyBattleTime = 0;
            if (LobbyManager::Instance()) targetPos = bornPos;
        }
    }
    if (move && my) {
        platform::Node& node = my->transform();
        // A straight walk that the navigation mesh held back since the last step is blocked
        // as surely as one that touches a wall: the mesh ends short of walls and cover by
        // the agent's radius, so a unit walking at one never touches it, and a goal behind
        // it would be walked at for ever. Plan anew, as a touch does.
        if (walking_ && walkStep_ > 0 && colLoop <= 0 &&
            platform::Vec3::Distance(node.position(), walkedTo_) > walkStep_ * kHeldShare) {
            colLoop = kContactHold;
            if (!my->isRotate) SetTargetPos(false, true);
            if (!my || !move) {
                walking_ = false;
                return;
            }
        }
        // Whole hundreds only: a move stat of 150 walks like 100, and below 100 not at all.
        const int steps = my->move / 100;
        const float gait = my->anim ? my->anim->GetFloat(anim_names::kMoveSpeed) : my->MoveSpeed();
        const float maxDelta = dt * static_cast<float>(steps) * gait;
        const platform::Vec3 pos = node.position();
        walkedTo_ = platform::Vec3::MoveTowards(pos, targetPos, maxDelta);
        walkStep_ = maxDelta;
        walking_ = true;
        node.SetPosition(walkedTo_);
        if (!my->isRotate) {
            const platform::Vec3 now = node.position();
            const platform::Vec3 look{targetPos.x, now.y, targetPos.z};
            node.LookAt(look);
        }
    } else {
        walking_ = false;
    }
}

void AiBase::OnTriggerEnter(platform::Collider& other) {
    if (my && move && IsContactTag(other)) coling = true;
}

void AiBase::OnTriggerExit(platform::Collider& other) {
    if (my && move && IsContactTag(other)) coling = false;
}

void AiBase::OnTriggerStay(platform::Collider& other) {
    if (!my || !move || colLoop > 0 || !IsContactTag(other)) return;
    // Stay calls repeat while the contact lasts; the hold limits the re-plan to one per half
    // second. It is taken even when isRotate prevents the re-plan.
    colLoop = kContactHold;
    if (!my->isRotate) SetTargetPos(false, true);
}

void AiBase::ReciveDamage(UnitBace* /*damged*/, UnitBace* /*attacker*/) { lobbyBattleTime = 1; }

void AiBase::ExitAi() {
    if (!my) my = GetComponent<UnitBace>();
    if (my) {
        HaltAgent();
        if (my->nav && !IsHero()) my->nav->SetEnabled(false);
        move = false;
        my->PlayAnime(anim_names::kRun, true, false);
    }
    CancelInvoke();
    skills.clear();
    aiTypeNow = AiType::no;
    move = coling = false;
    colLoop = skillColdPlus = navTime = 0;
    runingSkill = nullptr;
    way1PingP = way2PingP = false;
    walking_ = false;
    if (my && damageHandler_) my->damageEffects.Remove(damageHandler_);
    damageHandler_ = 0;
    aiStopDis = 0;
    my = nullptr;
    target.Reset();
}

// Halting needs `my`, so it comes first. `move` and the goal are left as they are, so a direct
// walk goes on after SartAi.
void AiBase::StopAi() {
    HaltAgent();
    my = nullptr;
}

void AiBase::SartAi() { my = GetComponent<UnitBace>(); }

void AiBase::OnDestroy() {
    // The hook's handler captures this controller; it must not outlive it.
    if (my && damageHandler_) my->damageEffects.Remove(damageHandler_);
    damageHandler_ = 0;
}

}  // namespace game
