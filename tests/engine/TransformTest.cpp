/*
 * Checks how transforms combine through parents, change parent, aim at a point and order their
 * siblings. Each test builds a small hierarchy in the fixture's scene, changes it through local or
 * world setters and reads the result through the opposite side, so both directions of the
 * conversion are covered. Positions and directions are compared within a tolerance, sibling order
 * exactly.
 */
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "tests/engine/EngineFixture.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

// Compares by component with an absolute tolerance, since rotating by 90 or 180 degrees in
// floating point leaves tiny remainders where a zero is expected.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), a yaw of
    // 90 turns +z into +x giving (2, 0, 0), and the parent's position adds 10.
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});

    // The same steps undone in reverse: less the parent's position this is (0, 0, -4), turned back
    // by 90 degrees it is (4, 0, 0), and halved by the scale (2, 0, 0).
    child->transform()->SetPosition({10, 0, -4});
    ExpectNear(child->transform()->localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValuesAsAsked) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({5, 0, 0});
    parent->transform()->SetEulerAngles({0, 180, 0});
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({1, 2, 3});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({1, 2, 3});

    a->transform()->SetParent(parent->transform(), true);
    ExpectNear(a->transform()->position(), {1, 2, 3});
    ExpectNear(a->transform()->forward(), {0, 0, 1});

    b->transform()->SetParent(parent->transform(), false);
    ExpectNear(b->transform()->localPosition(), {1, 2, 3});
    // With its local values kept, the object moves in the world: the half turn makes (1, 2, 3)
    // into (-1, 2, -3), and the parent's x of 5 is added.
    ExpectNear(b->transform()->position(), {4, 2, -3});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    GameObject* o = GameObject::Create("O");
    o->transform()->SetPosition({1, 0, 1});
    o->transform()->LookAt(Vector3{-4, 0, 1});
    ExpectNear(o->transform()->forward(), {-1, 0, 0});
    // The yaw is reported as 270, not as the equal angle -90.
    EXPECT_NEAR(o->transform()->eulerAngles().y, 270.0f, 1e-3f);
    ExpectNear(o->transform()->up(), {0, 1, 0});
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    GameObject* p = GameObject::Create("P");
    GameObject* a = GameObject::Create("A", p->transform());
    GameObject* b = GameObject::Create("B", p->transform());
    GameObject* c = GameObject::Create("C", p->transform());
    // The order goes from A, B, C to C, A, B, and after the next move to C, B, A. Indices count
    // from 0 and close up after each move.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), c->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(p->transform()->GetChild(2), a->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace EngineTest
