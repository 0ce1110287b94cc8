#include "game/control/PlayerManager.h"

#include <algorithm>
#include <cmath>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/AdSceneManager.h"
#include "game/adventure/DoorBace.h"
#include "game/adventure/RoomBace.h"
#include "game/ai/AiBase.h"
#include "game/control/AiAutoButton.h"
#include "game/control/Joystick.h"
#include "game/control/JoystickSkill.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameConf.h"
#include "game/frame/PoolManager.h"
#include "game/frame/Settings.h"
#include "game/frame/Singleton.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/UnitChoise.h"
#include "game/runes/RuneManager.h"
#include "game/ui/NpcBarBase.h"
#include "game/ui/PauseMenu.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/UiSystem.h"

namespace game {

RR_REGISTER_COMPONENT(PlayerManager);

namespace {
Singleton<PlayerManager> gInstance;

constexpr const char* kRun = "run";
constexpr const char* kGetHit = "getHit";
constexpr const char* kMoveSpeed = "moveSpeed";
constexpr float kSummonRadius = 3;

bool Visible(const UnitBace* u) { return u && !u->isInsideGrass; }
// Health below 1 counts as dead, not just zero; KeepsTarget uses the same limit.
bool Alive(const UnitBace* u) { return u && u->hp >= 1; }

const GameConf* Conf() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GameConf() : nullptr;
}

// The kit keys the item slot draws from: the two hero kinds.
constexpr UnitName kItemKits[] = {UnitName::RookieNight, UnitName::DarkMage};

bool IsUiHitNamed(const std::vector<platform::RaycastResult>& hits) {
    for (const platform::RaycastResult& r : hits)
        if (r.gameObject) {
            const std::string& n = r.gameObject->name();
            if (n == "BattleAuto" || n == "AllAuto") return true;
        }
    return false;
}
}  // namespace

PlayerManager::~PlayerManager() = default;

PlayerManager* PlayerManager::Instance() { return gInstance.Get(); }

void PlayerManager::Init() {
    if (!gInstance.Register(*this, SingletonRule::FirstStaysLaterIgnored)) return;
    if (GameManager* gm = GameManager::Instance()) {
        enemyBaceList = &gm->enemyBaceList;
        friendsBaceList = &gm->friendsBaceList;
    }
    callFriends = Skill{};
    callFriends.skillName = SkillName::仲間召喚;
    callFriends.spell = SpellType::click;
    callFriends.skillAni = SkillAni::item;
    callFriends.aiType = AiType::runAway;
    callFriends.coolTime = 3;
    callFriends.useTimes = 2;
    callFriends.nowUseTimes = 2;
    platform::Ref<PlayerManager> self = this;
    callFriends.skill = [self](UnitBace* my, UnitBace* t, Skill& s, const SkillPara& p) {
        if (PlayerManager* pm = self.Get()) pm->CallFriends(my, t, s, p);
    };
    // The player may choose to start with the hero in hand; the 30 s takeover still applies.
    if (!Settings::Current().autoModesAtStart) allAuto = battleAuto = false;
}

void PlayerManager::OnDestroy() { gInstance.Unregister(*this); }

// ---- hero and target ----

void PlayerManager::SetHero(UnitBace* value) {
    // A null hero only gives both bars back; the target and the skill kits stay as they are.
    hero = value;
    if (!value) {
        DestroyPlayerBarByPool();
        DestroyTargetBarByPool();
        return;
    }
    // These bonuses are added on every call with a hero, so setting the same hero twice stacks
    // them. PlayerMove divides move by 100, so +100 raises that speed factor by 1.
    value->move += 100;
    value->critAttack += 0.1f;
    value->dodge += 0.1f;
    SetHeroPrafe(value->gameObject());
    if (GameManager* gm = GameManager::Instance()) value->SetGroup(&gm->friendsList);
    if (RuneManager* runes = RuneManager::Instance()) runes->ResetDicRunesWhenHeroChange();
    // Must come before the buttons' Init below, which binds them to the skills the hero has at
    // that moment.
    ResetSkillWhenHeroChange();
    if (Joystick* stick = Joystick::Instance()) {
        stick->gameObject().SetActive(true);
        for (int slot = 1; slot <= 5; ++slot)
            if (JoystickSkill* b = stick->Handle(slot)) b->Init();
    }
    InitPlayerBar(value);
}

// Called every fixed step, so the bar is set up again only when the target changes; an unchanged
// target just gets written again.
void PlayerManager::SetTarget(UnitBace* value) {
    if (!value)
        DestroyTargetBarByPool();
    else if (value != target.Get())
        InitTargetBar(value);
    if (UnitBace* h = hero.Get()) h->target = value;
    target = value;
}

// Matches by object name. Without a match the earlier heroPrafe stays, unlike SetFriendsPrafe,
// where an unknown name empties the slot.
void PlayerManager::SetHeroPrafe(const platform::GameObject& obj) {
    const GameConf* conf = Conf();
    if (!conf) return;
    for (const TemplateRef& t : conf->heroList)
        if (const platform::GameObject* o = t.Get(); o && o->name() == obj.name()) heroPrafe = t;
}

void PlayerManager::SetFriendsPrafe(const platform::GameObject& obj, int friendsNum) {
    // 0 fills friendPrafe1 and 1 fills friendPrafe2; other numbers are ignored.
    if (friendsNum != 0 && friendsNum != 1) return;
    TemplateRef found;
    if (const GameConf* conf = Conf())
        for (const TemplateRef& t : conf->unitList)
            if (const platform::GameObject* o = t.Get(); o && o->name() == obj.name()) found = t;
    (friendsNum == 0 ? friendPrafe1 : friendPrafe2) = found;
}

// ---- skill kits ----

void PlayerManager::NewSkillsDataInDec(const platform::GameObject& obj) {
    UnitBace* unit = obj.GetComponent<UnitBace>();
    if (!unit) return;
    SkillUnit kit;
    // The template itself fills the kit, so no unit has to be spawned. Kits are keyed by unitName,
    // and a later template with the same name replaces the earlier kit.
    unit->InitSkill(kit);
    dicAllSkills[unit->unitName] = std::move(kit);
}

void PlayerManager::ResetSkillWhenHeroChange() {
    dicAllSkills.clear();
    if (const GameConf* conf = Conf()) {
        for (const TemplateRef& t : conf->heroList)
            if (const platform::GameObject* o = t.Get()) NewSkillsDataInDec(*o);
        for (const TemplateRef& t : conf->unitList)
            if (const platform::GameObject* o = t.Get()) NewSkillsDataInDec(*o);
    }
    UnitBace* h = hero.Get();
    if (!h) return;
    // Both draws always happen, so the random stream does not depend on which kits exist.
    const int slot = platform::Random::Range(0, 3);
    // The upper end is exclusive: this gives 0 or 1, an index into kItemKits, and the draw above
    // gives 0 to 2 for attack, skill or ultimate.
    const int kitKey = platform::Random::Range(0, 2);
    auto kit = dicAllSkills.find(kItemKits[kitKey]);
    if (kit != dicAllSkills.end()) {
        SkillUnit& k = kit->second;
        Skill& drawn = slot == 0 ? k.attack : slot == 1 ? k.skill : k.ultimate;
        h->ChangSkill(drawn, SkillAni::item, false);
        // Set after ChangSkill, so the drawn skill gets two uses as an item whatever its own kit
        // allows.
        h->skills.item.useTimes = 2;
        h->skills.item.nowUseTimes = 2;
    }
    // The summon skill is handed over only when at least one companion template is set.
    if (friendPrafe1 || friendPrafe2) h->ChangSkill(callFriends, SkillAni::item, true);
}

void PlayerManager::CallFriends(UnitBace* my, UnitBace*, Skill&, const SkillPara&) {
    if (!my) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEFAudio(my->weaponAudio);
    const GameConf* conf = Conf();
    GameManager* gm = GameManager::Instance();
    // Each filled slot summons one companion; an empty slot or a failed pool request is skipped
    // without stopping the other.
    for (const TemplateRef* slot : {&friendPrafe1, &friendPrafe2}) {
        const platform::GameObject* prafe = slot->Get();
        if (!prafe) continue;
        // The offset is drawn in a sphere of radius 3 and its height is then dropped. With the
        // hero at (10, 0, 5) and a draw of (0.5, 0.6, -0.2), the companion lands at (11.5, 0,
        // 4.4).
        const platform::Vec3 p =
            my->transform().position() + platform::Random::insideUnitSphere() * kSummonRadius;
        const platform::Vec3 ground{p.x, 0, p.z};
        if (conf)
            if (const platform::GameObject* magic = conf->effects.SpawnMagic.Get())
                if (platform::Node* fx = PoolManager::Instance().GetObj(*magic))
                    fx->SetPosition(ground);
        platform::Node* n = PoolManager::Instance().GetObj(*prafe);
        UnitBace* mate = n ? n->gameObject().GetComponent<UnitBace>() : nullptr;
        if (!mate) continue;
        mate->Init();
        // Navigation is off before the companion is placed. Unlike FriendsFllowHero, this method
        // does not switch it back on itself.
        if (mate->nav) mate->nav->SetEnabled(false);
        n->SetPosition(ground);
        if (gm) mate->SetGroup(&gm->friendsList);
        // FriendsFllowHero finds the place to bring a companion to through owner, and skips units
        // without one.
        mate->owner = my;
        // Init gave the companion its AI controller.
        if (AiBase* ai = mate->ai.Get()) ai->Init(nullptr);
    }
}

void PlayerManager::FriendsFllowHero() {
    // The hero is in this list too, so fewer than two entries means there is nobody to move.
    if (!friendsBaceList || friendsBaceList->size() < 2) return;
    UnitBace* h = hero.Get();
    for (size_t i = 0; i < friendsBaceList->size(); ++i) {
        UnitBace* f = (*friendsBaceList)[i];
        if (!f || f == h) continue;
        UnitBace* owner = f->owner.Get();
        if (!owner) continue;
        const platform::Vec3 at = owner->transform().position();
        // The agent is off during the jump and on again after it. bornPos moves along, so that the
        // companion's home is the new place and not the one it left.
        if (f->nav) f->nav->SetEnabled(false);
        f->transform().SetPosition(at);
        if (AiBase* ai = f->ai.Get()) ai->bornPos = at;
        if (f->nav) f->nav->SetEnabled(true);
    }
}

// ---- bars ----

NpcBarBase* PlayerManager::HeldBar::Get() const {
    // A bar is still ours only if it has not been back in the pool since it was taken. One taken
    // at return count 4 and now at 5 reads as null, even if it is out again for another unit.
    NpcBarBase* b = bar.Get();
    return b && b->returnCount() == returns && !b->InPool() ? b : nullptr;
}

NpcBarBase* PlayerManager::PlayerBar() const { return playerBar.Get(); }
NpcBarBase* PlayerManager::TargetBar() const { return targetBar.Get(); }

void PlayerManager::InitBar(HeldBar& held, UnitBace* tar) {
    NpcBarBase* b = held.Get();
    if (!b) {
        // A bar that went back to the pool by itself (its unit died) may already be out
        // again under another holder: never reuse it, take a fresh one.
        held = HeldBar{};
        const GameConf* conf = Conf();
        const platform::GameObject* t = conf ? conf->NpcBar.Get() : nullptr;
        platform::Node* n = t ? PoolManager::Instance().GetObj(*t) : nullptr;
        b = n ? n->gameObject().GetComponent<NpcBarBase>() : nullptr;
        // Without a template or a pooled bar the holder stays empty, and the next InitBar call
        // tries again.
        if (!b) return;
        held.bar = b;
        held.returns = b->returnCount();
    }
    b->InitTarget(tar);
}

void PlayerManager::DestroyBar(HeldBar& held) {
    // Get filters out a bar that has already gone back, so it is not returned twice or taken from
    // its new holder. Clearing the record makes repeated calls harmless.
    if (NpcBarBase* b = held.Get()) b->DestroyNpcBarByPool();
    held = HeldBar{};
}

void PlayerManager::InitPlayerBar(UnitBace* tar) { InitBar(playerBar, tar); }
void PlayerManager::InitTargetBar(UnitBace* tar) { InitBar(targetBar, tar); }
void PlayerManager::DestroyPlayerBarByPool() { DestroyBar(playerBar); }
void PlayerManager::DestroyTargetBarByPool() { DestroyBar(targetBar); }

// ---- targets ----

UnitBace* PlayerManager::SetTargetForUnit(UnitBace* unit) {
    UnitBace* h = hero.Get();
    GameManager* gm = GameManager::Instance();
    if (!h || !unit || !gm || !enemyBaceList || !friendsBaceList) return nullptr;

    if (unit == h) {
        UnitBace* best = nullptr;
        const platform::Vec3 hp = h->transform().position();
        for (UnitBace* e : *enemyBaceList) {
            if (!e || e->isInsideGrass) continue;
            const float d = platform::Vec3::Distance(hp, e->transform().position());
            // Strictly nearer only: of equally near enemies the earlier one stays.
            if (d < distance_min) {
                distance_min = d;
                best = e;
            }
        }
        distance_min = 10000;
        return best;
    }
    if (IsOnSide(gm->enemyList, unit->col)) {
        if (Visible(h) && Alive(h) && h != unit) return h;
        if (friendsBaceList->size() < 2) return nullptr;
        for (UnitBace* f : *friendsBaceList)
            if (Visible(f) && Alive(f)) return f;
        return nullptr;
    }
    if (IsOnSide(gm->friendsList, unit->col)) {
        UnitBace* t = target.Get();
        if (Visible(t) && Alive(t) && t != unit) return t;
        if (enemyBaceList->size() < 2) return nullptr;
        for (UnitBace* e : *enemyBaceList)
            if (Visible(e) && Alive(e)) return e;
        return nullptr;
    }
    return nullptr;
}

namespace {
bool KeepsTarget(const UnitBace& u) {
    const UnitBace* t = u.target.Get();
    return t && t->hp >= 1 && !t->isInsideGrass && IsOnSide(u.enemyGroup, t->col);
}
}  // namespace

void PlayerManager::SetTargetForEnemy() {
    if (!enemyBaceList) return;
    // Index loop: a retarget never changes the list, but the list is the registry itself.
    for (size_t i = 0; i < enemyBaceList->size(); ++i) {
        UnitBace* m = (*enemyBaceList)[i];
        if (!m || KeepsTarget(*m)) continue;
        // With no candidate this stores null, which clears the outdated target.
        m->target = SetTargetForUnit(m);
    }
}

void PlayerManager::SetTargetForFriendly() {
    if (!friendsBaceList || friendsBaceList->size() < 2) return;
    UnitBace* h = hero.Get();
    for (size_t i = 0; i < friendsBaceList->size(); ++i) {
        UnitBace* f = (*friendsBaceList)[i];
        // The hero is skipped because SetTarget has already chosen for it; it looks for the
        // nearest enemy anew each step and does not keep its target.
        if (!f || f == h || KeepsTarget(*f)) continue;
        f->target = SetTargetForUnit(f);
    }
}

// ---- auto modes ----

void PlayerManager::SetNoTouch(bool isOn) {
    // The takeover and both auto modes switch together, and the buttons are updated to match when
    // they exist.
    isnoTouch = isOn;
    allAuto = isOn;
    battleAuto = isOn;
    if (AiAutoButton* b = AiAutoButton::Instance()) {
        b->ShowAll(isOn);
        b->ShowBattle(isnoTouch);
    }
}

bool PlayerManager::IsBotton() const {
    platform::World* w = gameObject().world();
    if (!w) return false;
    static thread_local std::vector<platform::RaycastResult> hits;
    w->System<platform::UiSystem>().RaycastAll(platform::Input::mousePosition(), hits);
    return IsUiHitNamed(hits);
}

void PlayerManager::TouchedByKey() {
    noTouchTime = 0;
    // Keys are never over an auto button, so they hand the hero back like a playfield touch.
    if (isnoTouch) SetNoTouch(false);
}

void PlayerManager::Update() {
    if (Instance() != this) return;  // a duplicate waiting for its end-of-frame destruction
    if (platform::Input::GetMouseButtonDown(0)) {
        noTouchTime = 0;
        if (isnoTouch) {
            if (IsBotton())
                isnoTouch = false;
            else
                SetNoTouch(false);
        }
    }
    // Real time, so the rune choice's stop of game time does not hold it; the pause screen
    // (and the pause on losing focus) does, or a player who paused would come back to a
    // game playing itself.
    if (!PauseMenu::IsPaused()) noTouchTime += platform::Time::unscaledDeltaTime();
    if (noTouchTime >= kNoTouchTakeover && !battleAuto) SetNoTouch(true);
}

// allAuto applies everywhere, battleAuto only where an AdModeManager exists.
bool PlayerManager::HeroAiWanted() const {
    return allAuto || (battleAuto && AdModeManager::Instance() != nullptr);
}

void PlayerManager::FixedUpdate() {
    // The lobby's own copy of the game manager's object, met again on every return to the
    // lobby, lives until the end of its first frame: with its scene-data auto modes it would
    // pick a hero for the player who had switched them off.
    if (Instance() != this) return;
    UnitBace* h = hero.Get();
    LobbyManager* lobby = LobbyManager::Instance();
    if (!h) {
        if (lobby && allAuto) {
            AutoPickHero();
            AutoPickFriends();
        }
        return;
    }

    SetTarget(SetTargetForUnit(h));
    SetTargetForEnemy();
    SetTargetForFriendly();
    if (lobby && allAuto && (!lobby->friend1 || !lobby->friend2)) AutoPickFriends();

    AiBase* ai = h->ai.Get();
    if (ai) {
        const bool attached = ai->my == h;
        if (!HeroAiWanted()) {
            if (attached) ai->ExitAi();
        } else {
            if (!attached) ai->Init(nullptr);
            SetAutoGoal(*ai);
        }
    }

    if (isPlayerMove > 0) {
        isPlayerMove -= platform::Time::deltaTime();
        if (isPlayerMove < 0) isPlayerMove = 0;
    }

    Joystick* stick = Joystick::Instance();
    if (h->anim && stick && stick->gameObject().activeInHierarchy() && stick->enabled() &&
        !h->anim->GetBool(kGetHit))
        PlayerMove();
}

void PlayerManager::SetAutoGoal(AiBase& ai) {
    // A hero without a target chases its home: moving the home is how it is walked.
    if (AdModeManager* ad = AdModeManager::Instance()) {
        // Until the quest status is next, home is the current room. Clearing nextRoom here makes
        // the next finished room draw a new exit.
        if (ad->QuestStatus() != QuestStatus::next) {
            ai.aiStopDis = GameManager::AiStopDis;
            if (RoomBace* r = ad->nowRoom.Get(); r && r->trs) ai.bornPos = r->trs->position();
            nextRoom.Reset();
            return;
        }
        AdSceneManager* sm = AdSceneManager::Instance();
        platform::Node* portal = sm ? sm->transPort.Get() : nullptr;
        // An active portal goes before any door. The short stop distance of 0.1 brings the hero
        // right up to it.
        if (portal && sm->transPortObj && sm->transPortObj->activeInHierarchy()) {
            ai.aiStopDis = 0.1f;
            ai.bornPos = ai.targetPos = portal->position();
            return;
        }
        // The drawn room is kept across steps; a new draw each step would make the hero change
        // direction all the time.
        if (!nextRoom) nextRoom = GetRoomRandom();
        if (RoomBace* r = nextRoom.Get(); r && r->trs)
            ai.bornPos = ai.targetPos = r->trs->position();
        return;
    }
    LobbyManager* lobby = LobbyManager::Instance();
    if (lobby && allAuto) {
        if (platform::Node* portal = lobby->transPort.Get()) {
            ai.aiStopDis = 0.1f;
            ai.bornPos = ai.targetPos = portal->position();
        }
    }
}

RoomBace* PlayerManager::GetRoomRandom() const {
    AdModeManager* ad = AdModeManager::Instance();
    RoomBace* now = ad ? ad->nowRoom.Get() : nullptr;
    if (!now || now->doorList.empty()) return nullptr;
    const int i = platform::Random::Range(0, static_cast<int>(now->doorList.size()));
    DoorBace* d = now->doorList[static_cast<size_t>(i)].Get();
    if (!d) return nullptr;
    // A door joins two rooms, so the one that is not the current room is the way out.
    return d->room1.Get() != now ? d->room1.Get() : d->room2.Get();
}

void PlayerManager::GetHeroRandom() {
    LobbyManager* lobby = LobbyManager::Instance();
    platform::Node* g = lobby ? lobby->HeroGroup.Get() : nullptr;
    if (!g) return;
    const int i = platform::Random::Range(0, g->childCount());
    if (platform::Node* c = g->GetChild(i))
        if (auto* choise = c->gameObject().GetComponent<UnitChoise>()) choise->ChoseThis();
}

namespace {
// The lobby unit of that object name under group, picked as a tap would; false when none.
bool PickByName(platform::Node* group, const std::string& name) {
    if (!group) return false;
    for (platform::Node* c : group->children())
        if (c->gameObject().name() == name)
            if (auto* choise = c->gameObject().GetComponent<UnitChoise>()) {
                choise->ChoseThis();  // takes c out of group: stop walking it
                return true;
            }
    return false;
}

bool Picked(const platform::Ref<UnitBace>& slot, const std::string& name) {
    const UnitBace* u = slot.Get();
    return u && u->gameObject().name() == name;
}
}  // namespace

void PlayerManager::AutoPickHero() {
    if (autoHeroName.empty()) {
        GetHeroRandom();
        return;
    }
    if (LobbyManager* lobby = LobbyManager::Instance())
        PickByName(lobby->HeroGroup.Get(), autoHeroName);
}

void PlayerManager::AutoPickFriends() {
    if (!companionsFixed) {
        GetFriendsRandom(GetFriendsRandom(-1));
        return;
    }
    LobbyManager* lobby = LobbyManager::Instance();
    if (!lobby) return;
    for (const std::string& name : autoCompanionNames)
        if (!Picked(lobby->friend1, name) && !Picked(lobby->friend2, name))
            PickByName(lobby->friendsGroup.Get(), name);
}

int PlayerManager::GetFriendsRandom(int lastNum) {
    LobbyManager* lobby = LobbyManager::Instance();
    platform::Node* g = lobby ? lobby->friendsGroup.Get() : nullptr;
    if (!g) return -1;
    const int n = g->childCount();
    int i = platform::Random::Range(0, n);
    // A repeated index is drawn again below itself: with 4 children and lastNum 2, a second 2
    // becomes 0 or 1. With lastNum 0 that range is empty, so the draw moves to 1 to 3.
    if (lastNum != -1 && i == lastNum) {
        i = platform::Random::Range(0, lastNum);
        // An empty range gives its lower end, so a draw away from 0 goes above it.
        if (i == lastNum) i = platform::Random::Range(lastNum + 1, n);
    }
    if (platform::Node* c = g->GetChild(i))
        if (auto* choise = c->gameObject().GetComponent<UnitChoise>()) choise->ChoseThis();
    return i;
}

void PlayerManager::PlayerMove() {
    UnitBace* h = hero.Get();
    Joystick* stick = Joystick::Instance();
    if (!h || !stick) return;
    const platform::RectTransform* knob = stick->handle.Get();
    const platform::Vec2 k = knob ? knob->anchoredPosition : platform::Vec2{};
    AiBase* ai = h->ai.Get();
    const bool attached = ai && ai->my == h;
    if (k.x != 0 || k.y != 0) {
        h->PlayAnime(kRun, true, true);
        // The knob's offset, in canvas units read as world units, points from the hero: the
        // screen's right is world +x and its up is world +z under the follow camera.
        const platform::Vec3 from = h->transform().position();
        const platform::Vec3 goal{from.x + k.x, transform().position().y, from.z + k.y};
        // `move` is in hundredths of a unit per second, taken whole: a rune's +50 walks half
        // a unit a second faster, as its row says.
        const float speed = static_cast<float>(h->move) / 100.0f * h->anim->GetFloat(kMoveSpeed);
        const float maxStep = platform::Time::deltaTime() * speed;
        const platform::Vec3 to = goal - from;
        const float dist = to.Magnitude();
        const platform::Vec3 next =
            dist <= maxStep || dist <= 0 ? goal : from + to * (maxStep / dist);
        h->transform().SetPosition(next);
        if (dist > 0) h->transform().LookAt({goal.x, next.y, goal.z});
        isPlayerMove = kStickHold;
        return;
    }
    if (!attached || isPlayerMove > 0) h->PlayAnime(kRun, true, false);
    if (attached && isPlayerMove > 0) ai->Run();
}

}  // namespace game
