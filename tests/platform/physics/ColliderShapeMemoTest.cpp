// A collider hands back its last world shape while nothing it was made of has changed: every
// way of moving, turning, scaling or re-parenting a node anywhere up the chain, and every
// local field of the shape, makes it compute afresh, so the kept shape is always the one a
// fresh collider would compute.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

struct Chain {
    TestWorld t;
    GameObject* root = t.world.CreateObject("root");
    GameObject* mid = t.world.CreateObject("mid");
    GameObject* leaf = t.world.CreateObject("leaf");
    GameObject* other = t.world.CreateObject("other");
    Chain() {
        root->transform().SetPosition({3, 0, -2});
        root->transform().SetEulerAngles({0, 30, 0});
        mid->transform().SetParent(&root->transform());
        mid->transform().SetLocalPosition({1, 2, 0});
        mid->transform().SetLocalScale({2, 1, 1});
        leaf->transform().SetParent(&mid->transform());
        leaf->transform().SetLocalPosition({0, 0.5f, 1});
        other->transform().SetPosition({-4, 0, 0});
    }
};

// The shape a collider that never kept one computes for the same node and fields.
template <class C>
ColliderShape Fresh(const C& kept, std::function<void(C&)> copy) {
    GameObject& o = kept.gameObject();
    C* fresh = o.AddComponent<C>();
    copy(*fresh);
    ColliderShape s = fresh->WorldShape();
    o.world()->Destroy(fresh);
    return s;
}

}  // namespace

TEST(ColliderShapeMemo, EveryChangeUpTheChainOrOfTheShapeGivesTheFreshShape) {
    struct Case {
        const char* what;
        std::function<void(Chain&, BoxCollider&)> change;
        bool moves = true;  // whether the world shape is a different one afterwards
    };
    const Case cases[] = {
        {"nothing", [](Chain&, BoxCollider&) {}, false},
        {"the root moved",
         [](Chain& c, BoxCollider&) {
             c.root->transform().SetPosition({0, 1, 0});
         }},
        {"the root turned",
         [](Chain& c, BoxCollider&) {
             c.root->transform().Rotate({0, 15, 0});
         }},
        {"the root turned in world space",
         [](Chain& c, BoxCollider&) {
             c.root->transform().Rotate({10, 0, 0}, Space::World);
         }},
        {"the middle rescaled",
         [](Chain& c, BoxCollider&) {
             c.mid->transform().SetLocalScale({1, 3, 1});
         }},
        {"the middle's local turn",
         [](Chain& c, BoxCollider&) {
             c.mid->transform().SetLocalEulerAngles({0, 0, 45});
         }},
        {"the middle's local rotation",
         [](Chain& c, BoxCollider&) {
             c.mid->transform().SetLocalRotation(Quat::Euler({5, 6, 7}));
         }},
        {"the leaf translated",
         [](Chain& c, BoxCollider&) {
             c.leaf->transform().Translate({1, 0, 0});
         }},
        {"the leaf looked away",
         [](Chain& c, BoxCollider&) {
             c.leaf->transform().LookAt({10, 0, 10});
         }},
        {"the leaf's world rotation",
         [](Chain& c, BoxCollider&) {
             c.leaf->transform().SetRotation(Quat::Euler({0, 90, 0}));
         }},
        {"the middle moved under another parent",
         [](Chain& c, BoxCollider&) {
             c.mid->transform().SetParent(&c.other->transform(), false);
         }},
        {"the leaf became a root, keeping its place",
         [](Chain& c, BoxCollider&) { c.leaf->transform().SetParent(nullptr, true); }, false},
        {"the box resized",
         [](Chain&, BoxCollider& b) {
             b.size = {1, 4, 1};
         }},
        {"the box's centre moved",
         [](Chain&, BoxCollider& b) {
             b.center = {0, 1, 0};
         }},
        {"the centre's zero changed sign",
         [](Chain&, BoxCollider& b) {
             b.center = {-0.0f, 0, 0};
         },
         false},
    };
    for (const Case& k : cases) {
        Chain c;
        auto* box = c.leaf->AddComponent<BoxCollider>();
        box->size = {1, 2, 3};
        const ColliderShape before = box->WorldShape();  // kept now
        k.change(c, *box);
        const ColliderShape after = box->WorldShape();
        EXPECT_EQ(after, Fresh<BoxCollider>(*box,
                                            [&](BoxCollider& f) {
                                                f.size = box->size;
                                                f.center = box->center;
                                            }))
            << k.what;
        if (k.moves) {
            EXPECT_NE(after, before) << k.what;
        }
    }
}

TEST(ColliderShapeMemo, SpheresAndCapsulesFollowTheirOwnFields) {
    Chain c;
    auto* sphere = c.leaf->AddComponent<SphereCollider>();
    auto* capsule = c.mid->AddComponent<CapsuleCollider>();
    sphere->WorldShape();
    capsule->WorldShape();
    sphere->radius = 2;
    capsule->height = 5;
    capsule->direction = 2;
    EXPECT_EQ(sphere->WorldShape().radius,
              Fresh<SphereCollider>(*sphere, [&](SphereCollider& f) { f.radius = 2; }).radius);
    const ColliderShape cap = capsule->WorldShape();
    const ColliderShape fresh = Fresh<CapsuleCollider>(*capsule, [&](CapsuleCollider& f) {
        f.height = 5;
        f.direction = 2;
    });
    EXPECT_EQ(cap, fresh);
    EXPECT_EQ(cap.axis, 2);
    // A parent's move reaches a child's collider kept before it.
    const Vec3 was = sphere->WorldShape().center;
    c.root->transform().SetLocalPosition({9, 9, 9});
    EXPECT_NE(sphere->WorldShape().center, was);
}
