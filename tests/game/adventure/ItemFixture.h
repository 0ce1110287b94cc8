#pragma once
// Field items put together by hand in a unit test world (no map): trigger boxes with the
// item's component, grouped under a parent with an ItemGroup where the item needs one.
#include <string>

#include "game/adventure/ItemGroup.h"
#include "game/support/UnitFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"

namespace game_test {

struct ItemFixture {
    UnitFixture f;

    /// A parent object carrying an ItemGroup.
    platform::GameObject* Group(const std::string& name) {
        platform::GameObject* g = f.world().CreateObject(name);
        g->AddComponent<game::ItemGroup>();
        return g;
    }

    /// An item of component T at pos under parent (nullptr: a root), with a trigger box of
    /// size. The box comes first so the item finds it when created.
    template <class T>
    T* Item(platform::GameObject* parent, platform::Vec3 pos, platform::Vec3 size = {1, 1, 1}) {
        platform::GameObject* o =
            f.world().CreateObject(std::string("Item") + std::to_string(++count_));
        if (parent) o->transform().SetParent(&parent->transform(), false);
        o->transform().SetPosition(pos);
        auto* b = o->AddComponent<platform::BoxCollider>();
        b->isTrigger = true;
        b->size = size;
        b->center = {0, size.y / 2, 0};
        return o->AddComponent<T>();
    }

    /// A TestUnit on a side that neither regenerates nor walks.
    game::UnitBace* Unit(platform::Vec3 pos, game::ColliderList* side) {
        game::UnitBace* u = f.Spawn("TestUnit", pos, side);
        u->restoreHp = u->restoreMp = 0;
        return u;
    }

private:
    int count_ = 0;
};

}  // namespace game_test
