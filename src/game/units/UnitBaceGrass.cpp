// Grass concealment, unit side: the patch reports entering and leaving; the unit hides
// unless it has just used a skill, is dead, or an opposing unit in the same patch is near.
#include <algorithm>

#include "game/units/BuffBase.h"
#include "game/units/UnitBace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace game {

// The counter tracks overlapping patches, while GrassOfEnter remembers just the latest one
// entered.
void UnitBace::OnUnitEnterGrass(platform::Node* grass) {
    GrassOfEnter = grass;
    ++_grassEnterCounter;
    CheckGrassStates();
}

void UnitBace::OnUnitExitGrass(platform::Node* grass) {
    --_grassEnterCounter;
    // Walking from patch A into an overlapping patch B counts 1, 2, then 1 on leaving A, so the
    // unit stays concealed throughout.
    if (_grassEnterCounter >= 1) return;
    if (GrassOfEnter == grass) GrassOfEnter.Reset();
    if (isInsideGrass) ViewInGrass();
}

void UnitBace::CheckGrassStates() {
    if (_grassEnterCounter <= 0) return;
    GameManager* gm = GameManager::Instance();
    bool seen = false;
    if (gm && enemyGroup) {
        platform::Node* mine = GrassOfEnter.Get();
        // An opponent sees the unit only from the same patch and within the opponent's own
        // warningDefault, not this unit's.
        for (UnitBace* u : gm->ChangeNpcList(*enemyGroup))
            if (u && u->GrassOfEnter.Get() == mine &&
                platform::Vec3::Distance(u->transform().position(), transform().position()) <=
                    u->warningDefault)
                seen = true;
    }
    // SkillTouch sets lastSkillTimer to 3, so using a non-passive skill keeps the unit visible for
    // about three seconds.
    if (lastSkillTimer > 0 || hp <= 0 || seen) {
        if (isInsideGrass) ViewInGrass();
    } else {
        // Repeated even when already hidden, so buffs gained since the last check are put on the
        // concealed layer as well.
        HideInGrass();
    }
}

void UnitBace::HideInGrass() {
    isInsideGrass = true;
    SetInGrassLayer(9);
}

void UnitBace::ViewInGrass() {
    isInsideGrass = false;
    SetInGrassLayer(0);
}

void UnitBace::SetInGrassLayer(int layerNum) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !col) return;
    if (IsOnSide(gm->enemyList, col)) {
        for (auto& o : materObjList)
            if (platform::GameObject* g = o.Get()) g->SetLayer(layerNum);
        if (platform::Node* s = shadow.Get()) s->gameObject().SetLayer(layerNum);
        for (auto& [name, buff] : BuffDic)
            if (BuffBase* b = buff.Get()) {
                b->gameObject().SetLayer(layerNum);
                for (platform::Node* c : b->transform().children())
                    c->gameObject().SetLayer(layerNum);
            }
        return;
    }
    if (IsOnSide(gm->friendsList, col)) {
        if (layerNum == 9)
            SetMaterialColor(GameManager::ColorInGrass, false);
        else
            ResetMaterial();
    }
}

}  // namespace game
