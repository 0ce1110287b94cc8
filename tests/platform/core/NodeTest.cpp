/*
 * Checks the transform tree: how placement survives a change of parent, how children are found and
 * ordered, and how points and directions convert between spaces. Each test builds a small tree in
 * its own world and compares against positions worked out by hand. Turns follow one convention
 * throughout: a yaw of 90 degrees takes local +z to world +x and local +x to world -z.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/LenientChecks.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

TEST(Node, ParentChangesKeepOrResetWorldPlacement) {
    TestWorld t;
    GameObject* p = t.world.CreateObject("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    GameObject* c = t.world.CreateObject("c");
    c->transform().SetPosition({10, 0, 5});

    // True keeps the world position and recomputes the local one: c sits (0, 0, 5) away from p,
    // which is -5 along p's turned x axis.
    c->transform().SetParent(&p->transform(), true);
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4f);
    EXPECT_NEAR(w.z, 5, 1e-4f);
    // +z in world is -x in the parent's space after a 90 degree turn.
    EXPECT_NEAR(c->transform().localPosition().x, -5, 1e-4f);

    c->transform().SetParent(nullptr, true);
    c->transform().SetLocalPosition({1, 0, 0});
    // False keeps the local position instead, so the world one becomes (10, 0, 0) + (0, 0, -1).
    c->transform().SetParent(&p->transform(), false);
    EXPECT_NEAR(c->transform().position().x, 10, 1e-4f);  // local (1,0,0) turned to -z
    EXPECT_NEAR(c->transform().position().z, -1, 1e-4f);
}

TEST(Node, FindChildrenSiblingIndexAndCycles) {
    TestWorld t;
    GameObject* root = t.world.CreateObject("root");
    GameObject* a = t.world.CreateObject("a");
    GameObject* b = t.world.CreateObject("b");
    GameObject* deep = t.world.CreateObject("deep");
    a->transform().SetParent(&root->transform());
    b->transform().SetParent(&root->transform());
    deep->transform().SetParent(&b->transform());
    // The path starts at root's children and leaves out root's own name.
    EXPECT_EQ(root->transform().Find("b/deep"), &deep->transform());
    EXPECT_EQ(root->transform().Find("missing"), nullptr);
    // Children keep the order they were attached in: a is 0, b is 1.
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(root->transform().GetChild(5), nullptr);
    {
        test_support::LenientChecks lenient;  // a cycle is a programmer error; here it is refused
        // deep hangs under b and b under root, so the check has to look further up than the direct
        // parent.
        root->transform().SetParent(&deep->transform());
    }
    EXPECT_EQ(root->transform().parent(), nullptr);
    deep->SetActive(false);
    EXPECT_EQ(root->transform().Find("b/deep"), &deep->transform()) << "finds inactive too";
}

TEST(Node, LookAtAndTransformPoint) {
    TestWorld t;
    GameObject* o = t.world.CreateObject("o");
    o->transform().SetPosition({1, 0, 1});
    o->transform().LookAt({1, 0, 5});
    EXPECT_NEAR(o->transform().forward().z, 1, 1e-5f);
    o->transform().LookAt({5, 0, 1});
    EXPECT_NEAR(o->transform().eulerAngles().y, 90, 1e-3f);
    o->transform().SetLocalScale({2, 2, 2});
    // Scale applies first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
    // 0), then (3, 0, 1).
    Vec3 p = o->transform().TransformPoint({0, 0, 1});
    EXPECT_NEAR(p.x, 3, 1e-4f);
    Vec3 back = o->transform().InverseTransformPoint(p);
    EXPECT_NEAR(back.z, 1, 1e-4f);
}
