#include "game/control/PlayerManager.h"

#include <algorithm>

#include "game/adventure/AdModeManager.h"
#include "game/ai/AiBase.h"
#include "game/units/UnitLinks.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace game {

RR_REGISTER_COMPONENT(PlayerManager);

namespace {
PlayerManager* gInstance = nullptr;
platform::Handle gInstanceHandle;

bool InList(const ColliderList* list, const platform::Collider* c) {
    return list && c && std::find(list->begin(), list->end(), c) != list->end();
}

bool Visible(const UnitBace* u) { return u && !u->isInsideGrass; }
bool Alive(const UnitBace* u) { return u && u->hp >= 1; }
}  // namespace

PlayerManager::~PlayerManager() {
    if (gInstance == this) gInstance = nullptr;
}

PlayerManager* PlayerManager::Instance() {
    return gInstance && platform::HandleSlots::Alive(gInstanceHandle) ? gInstance : nullptr;
}

void PlayerManager::Init() {
    if (Instance()) return;
    gInstance = this;
    gInstanceHandle = handle();
    if (GameManager* gm = GameManager::Instance()) {
        enemyBaceList = &gm->enemyBaceList;
        friendsBaceList = &gm->friendsBaceList;
    }
}

void PlayerManager::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void PlayerManager::SetHero(UnitBace* value) {
    hero = value;
    if (!value) return;
    value->move += 100;
    value->critAttack += 0.1f;
    value->dodge += 0.1f;
    SetHeroPrafe(value->gameObject());
    if (GameManager* gm = GameManager::Instance()) value->SetGroup(&gm->friendsList);
}

void PlayerManager::SetHeroPrafe(const platform::GameObject& obj) {
    GameManager* gm = GameManager::Instance();
    const game::GameConf* conf = gm ? gm->GameConf() : nullptr;
    if (!conf) return;
    for (const TemplateRef& t : conf->heroList)
        if (t && t->name() == obj.name()) heroPrafe = t;
}

void PlayerManager::SetFriendsPrafe(const platform::GameObject& obj, int friendsNum) {
    GameManager* gm = GameManager::Instance();
    const game::GameConf* conf = gm ? gm->GameConf() : nullptr;
    TemplateRef found;
    if (conf)
        for (const TemplateRef& t : conf->unitList)
            if (t && t->name() == obj.name()) found = t;
    if (friendsNum == 0) friendPrafe1 = found;
    else if (friendsNum == 1) friendPrafe2 = found;
}

void PlayerManager::SetTarget(UnitBace* value) {
    if (UnitBace* h = hero.Get()) h->target = value;
    target = value;
}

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
    if (InList(&gm->enemyList, unit->col)) {
        if (Visible(h) && Alive(h) && h != unit) return h;
        if (friendsBaceList->size() < 2) return nullptr;
        for (UnitBace* f : *friendsBaceList)
            if (Visible(f) && Alive(f)) return f;
        return nullptr;
    }
    if (InList(&gm->friendsList, unit->col)) {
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
    return t && t->hp >= 1 && !t->isInsideGrass && InList(u.enemyGroup, t->col);
}
}  // namespace

void PlayerManager::SetTargetForEnemy() {
    if (!enemyBaceList) return;
    // Index loop: a retarget never changes the list, but the list is the registry itself.
    for (size_t i = 0; i < enemyBaceList->size(); ++i) {
        UnitBace* m = (*enemyBaceList)[i];
        if (!m || KeepsTarget(*m)) continue;
        m->target = SetTargetForUnit(m);
    }
}

void PlayerManager::SetTargetForFriendly() {
    if (!friendsBaceList || friendsBaceList->size() < 2) return;
    UnitBace* h = hero.Get();
    for (size_t i = 0; i < friendsBaceList->size(); ++i) {
        UnitBace* f = (*friendsBaceList)[i];
        if (!f || f == h || KeepsTarget(*f)) continue;
        f->target = SetTargetForUnit(f);
    }
}

bool PlayerManager::HeroAiWanted() const {
    return allAuto || (battleAuto && AdModeManager::Instance() != nullptr);
}

void PlayerManager::FixedUpdate() {
    UnitBace* h = hero.Get();
    if (!h) return;

    SetTarget(SetTargetForUnit(h));
    SetTargetForEnemy();
    SetTargetForFriendly();

    AiBase* ai = h->ai.Get();
    if (ai) {
        const bool attached = ai->my == h;
        if (!HeroAiWanted()) {
            if (attached) ai->ExitAi();
        } else if (!attached) {
            ai->Init(nullptr);
        }
    }

    if (isPlayerMove > 0) {
        isPlayerMove -= platform::Time::deltaTime();
        if (isPlayerMove < 0) isPlayerMove = 0;
    }
}

}  // namespace game
