// Ray casts against box and sphere colliders: world transforms, masks, the nearest hit, all
// hits in order, colliders that do not count, and the broad phase against a plain search.
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::Physics;
using Engine::Quaternion;
using Engine::Ray;
using Engine::RaycastHit;
using Engine::Vector3;

// Places colliders in the fixture's scene, casts rays at them through Physics and compares the
// hits with distances and normals worked out by hand. Tests build their boxes with Box(), which
// hands back the collider so that a test can compare it with hit.collider or reach the object
// behind it. A collider stays in the scene until it is destroyed, so the table-driven test has to
// remove its box before the next row. The last test swaps the hand-worked numbers for a plain
// search over random boxes and expects the same nearest hit and the same number of hits.
class RaycastTest : public EngineTest::EngineFixture {
protected:
    // The object is created without a parent, so the local position, angles in degrees and scale
    // are also its world values.
    BoxCollider* Box(Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::One(), std::string name = "Box") {
        GameObject* o = GameObject::Create(std::move(name));
        o->transform()->SetLocalPosition(position);
        o->transform()->SetLocalEulerAngles(euler);
        o->transform()->SetLocalScale(scale);
        return o->AddComponent<BoxCollider>();
    }
};

// Checks the axes one by one without stopping at the first failure, so a wrong vector shows all of
// its wrong components under the same label.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// One row of RayAgainstOneBox. The scale belongs to the transform while center and size belong to
// the collider, and the two multiply: scale z 4 with size z 1 is a box 4 deep, so at z 5 its near
// face lies at 3.
struct BoxCase {
    const char* name;
    Vector3 position, euler, scale;
    Vector3 center, size;
    // The direction may have any length. The row with {4, 0, 0} still expects 2 for a face two
    // units away, so distances are world units and not multiples of the given vector.
    Vector3 origin, direction;
    // The limit is inclusive: a face at 4.5 is hit with a length of 4.5 and missed with 4.4.
    float maxDistance;
    std::optional<float> distance;  // none: no hit
    // Read only when a hit is expected, so the rows that miss leave it zero.
    Vector3 normal;
};

constexpr float kInf = Physics::Infinity;
// About 0.7071: half the diagonal of a unit square, and also each component of a unit normal at 45
// degrees. The rotated box at z 5 has its nearest edge at 5 - 0.7071, and a ray 0.1 to the side
// meets the slanted face 0.1 later, at about 4.393.
const float kDiag = std::sqrt(0.5f);

// A hit is the point where the ray enters the box. A start inside the box, a direction of zero
// length and a box with zero scale on one axis all have no such point and expect no hit.
TEST_F(RaycastTest, RayAgainstOneBox) {
    const BoxCase cases[] = {
        {"axis-aligned", {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, kInf, 4.5f, {0, 0, -1}},
        {"from the side, unnormalised direction", {3, 0, 0}, {}, {1, 1, 1}, {}, {2, 2, 2}, {0, 0.5f, 0}, {4, 0, 0}, kInf, 2.0f, {-1, 0, 0}},
        {"rotated 45 degrees", {0, 0, 5}, {0, 45, 0}, {1, 1, 1}, {}, {1, 1, 1}, {0.1f, 0, 0}, {0, 0, 1}, kInf,
         5.0f - kDiag + 0.1f, {kDiag, 0, -kDiag}},
        {"scaled", {0, 0, 5}, {}, {1, 1, 4}, {}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, kInf, 3.0f, {0, 0, -1}},
        {"rotated and scaled", {0, 0, 10}, {0, 90, 0}, {4, 1, 1}, {}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, kInf, 8.0f, {0, 0, -1}},
        {"offset centre and size", {0, 0, 0}, {}, {1, 1, 1}, {0, 0, 5}, {1, 1, 3}, {0, 0, 0}, {0, 0, 1}, kInf, 3.5f, {0, 0, -1}},
        {"straight down onto the top", {2, -1, 2}, {}, {1, 1, 1}, {}, {1, 1, 1}, {2, 100, 2}, {0, -1, 0}, 200, 100.5f, {0, 1, 0}},
        {"within the length exactly", {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, 4.5f, 4.5f, {0, 0, -1}},
        {"too short", {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, 4.4f, std::nullopt, {}},
        {"origin inside", {0, 0, 0}, {}, {1, 1, 1}, {}, {2, 2, 2}, {0.2f, 0, 0}, {0, 0, 1}, kInf, std::nullopt, {}},
        {"parallel, beside the box", {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 1, 1}, {0, 0.6f, 0}, {0, 0, 1}, kInf, std::nullopt, {}},
        {"box behind the ray", {0, 0, -5}, {}, {1, 1, 1}, {}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, kInf, std::nullopt, {}},
        {"passes by a rotated box", {0, 0, 5}, {0, 45, 0}, {1, 1, 1}, {}, {1, 1, 1}, {0.75f, 0, 0}, {0, 0, 1}, kInf, std::nullopt, {}},
        {"zero direction", {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, kInf, std::nullopt, {}},
        {"flattened to nothing", {0, 0, 5}, {}, {1, 0, 1}, {}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, kInf, std::nullopt, {}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* box = Box(c.position, c.euler, c.scale);
        box->SetCenter(c.center);
        box->SetSize(c.size);
        Ray ray(c.origin, c.direction);
        RaycastHit hit;
        bool found = Physics::Raycast(ray, hit, c.maxDistance);
        // ASSERT leaves the test here on a disagreement, because the hit is filled in usefully,
        // and the expected distance can be dereferenced, only when both sides say there is a hit.
        ASSERT_EQ(found, c.distance.has_value());
        if (found) {
            EXPECT_NEAR(hit.distance, *c.distance, 1e-4f);
            // Uses the expected distance and not hit.distance, so that a wrong distance cannot
            // hide a wrong point.
            ExpectNear(hit.point, ray.GetPoint(*c.distance), "point");
            ExpectNear(hit.normal, c.normal, "normal");
            EXPECT_EQ(hit.collider, box);
            EXPECT_EQ(hit.gameObject(), box->gameObject());
        }
        EXPECT_EQ(Physics::RaycastAll(ray, c.maxDistance).size(), found ? 1u : 0u);
        // The rows reuse the same places. A box left behind would be hit by later rays and would
        // raise their RaycastAll count above one.
        Engine::DestroyImmediate(box->gameObject());
    }
}

TEST_F(RaycastTest, ParentTransformsCount) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({0, 0, 10});
    parent->transform()->SetLocalScale({1, 1, 2});
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition({0, 0, -1});  // world z 8, two units deep
    auto* box = child->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit));
    // The near face is one unit in front of the centre at z 8. Ignoring the parent's scale would
    // put the centre at 9 and the face at 8.5.
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.transform(), child->transform());
}

// A sphere stays a sphere under uneven scale. Here only y is scaled, by 2, yet the hit along z
// comes at 4, which means a world radius of 1 around the centre at z 5.
TEST_F(RaycastTest, SphereScalesWithTheLargestAxis) {
    GameObject* o = GameObject::Create("Ball");
    o->transform()->SetLocalPosition({0, 0, 5});
    o->transform()->SetLocalScale({1, 2, 1});
    auto* sphere = o->AddComponent<Engine::SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1}, "normal");
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 5}, {0, 0, 1}))) << "from inside";
    // A height of 1.1 passes just over the radius of 1.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 1.1f, 0}, {0, 0, 1})));
}

// The boxes are created in the order 8, 3, 5, so neither the nearest hit nor the sorted list can
// come out right by creation order alone.
TEST_F(RaycastTest, NearestOfSeveralAndAllHitsInOrder) {
    BoxCollider* far = Box({0, 0, 8}, {}, Vector3::One(), "Far");
    BoxCollider* near = Box({0, 0, 3}, {}, Vector3::One(), "Near");
    BoxCollider* middle = Box({0, 0, 5}, {}, Vector3::One(), "Middle");
    Box({3, 0, 4}, {}, Vector3::One(), "Aside");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);

    auto all = Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, middle);
    EXPECT_EQ(all[2].collider, far);
    // The near faces lie at 2.5, 4.5 and 7.5, so a length of 5 keeps the first two.
    EXPECT_EQ(Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{0, 0, 1}, 5.0f).size(), 2u);
}

// A mask has one bit per layer: 1 << 8 admits layer 8 alone and its complement admits the rest.
// The second box stays on the layer it was created with.
TEST_F(RaycastTest, LayerMasksAndTheIgnoreRaycastLayer) {
    BoxCollider* near = Box({0, 0, 3});
    BoxCollider* far = Box({0, 0, 6});
    near->gameObject()->SetLayer(8);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3{0, 0, 1}, hit, Physics::Infinity, 1 << 8));
    EXPECT_EQ(hit.collider, near);
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3{0, 0, 1}, hit, Physics::Infinity, ~(1 << 8)));
    EXPECT_EQ(hit.collider, far);
    EXPECT_FALSE(Physics::Raycast(Ray({}, {0, 0, 1}), Physics::Infinity, 1 << 9));

    near->gameObject()->SetLayer(Physics::IgnoreRaycastLayer);
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3{0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, far) << "the default mask skips \"Ignore Raycast\"";
    // AllLayers includes the layer that the default mask leaves out, so the nearer box is found
    // again.
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3{0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider, near);
}

TEST_F(RaycastTest, InactiveDisabledAndDestroyedCollidersDoNotCount) {
    BoxCollider* first = Box({0, 0, 3});
    BoxCollider* second = Box({0, 0, 5});
    BoxCollider* third = Box({0, 0, 7});
    // Gives the collider of the closest hit, or null when nothing is hit, so each step below can
    // be checked in one line.
    auto nearest = [] {
        RaycastHit hit;
        return Physics::Raycast(Vector3{}, Vector3{0, 0, 1}, hit) ? hit.collider : nullptr;
    };
    ASSERT_EQ(nearest(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(nearest(), second);
    second->SetEnabled(false);
    EXPECT_EQ(nearest(), third);
    Engine::DestroyImmediate(third->gameObject());
    EXPECT_EQ(nearest(), nullptr);
    // One object is inactive, one component is disabled and one object is destroyed; each of the
    // three ways takes a collider out of the count.
    EXPECT_EQ(Physics::ColliderCount(), 0);

    second->SetEnabled(true);
    first->gameObject()->SetActive(true);
    EXPECT_EQ(nearest(), first);

    // A collider that was never active in the hierarchy never counted.
    GameObject* hidden = GameObject::Create("Hidden");
    // Deactivated before the component is added, so the collider starts out on an inactive object.
    // The count stays at the two that were switched back on above.
    hidden->SetActive(false);
    hidden->AddComponent<BoxCollider>();
    EXPECT_EQ(Physics::ColliderCount(), 2);
}

TEST_F(RaycastTest, QueriesSeeMovesAndShapeChangesAtOnce) {
    BoxCollider* box = Box({0, 0, 5});
    RaycastHit hit;
    // Casting once before the move means the later casts must notice changes made after a query
    // has already run.
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3{0, 0, 1}, hit));
    box->transform()->SetPosition({0, 0, 9});
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3{0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
    box->SetSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3{0, 0, 1}, hit));
    // The centre is still at z 9 and the depth is now 3, so the near face is at 9 - 1.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
    box->transform()->Rotate({0, 90, 0});  // the long side now lies across the ray
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3{0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
    box->transform()->SetParent(Box({0, 0, 0}, {}, {1, 1, 1}, "Holder")->transform(), false);
    box->GetComponent<BoxCollider>()->gameObject()->transform()->parent()->SetLocalPosition({0, 0, -20});
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit, 5.0f));
}

// The broad phase finds exactly what testing every collider finds.
TEST_F(RaycastTest, BroadPhaseAgreesWithTestingEveryCollider) {
    // The fixed seed gives the same boxes and rays on each run of a build, so a mismatch can be
    // reproduced.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> pos(-30, 30), angle(0, 360), scale(0.3f, 3), unit(-1, 1);
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 400; ++i) {
        // Heights are squeezed to -9..9 while x and z span -30..30, which packs the boxes into a
        // slab and lets many rays cross several of them.
        BoxCollider* b = Box({pos(rng), pos(rng) * 0.3f, pos(rng)}, {angle(rng), angle(rng), angle(rng)},
                             {scale(rng), scale(rng), scale(rng)});
        b->gameObject()->SetLayer(i % 3);
        boxes.push_back(b);
    }
    // Walks through all boxes, applies the layer mask itself and returns the nearest one, or null.
    // It also sets count to the number of boxes entered in front of the origin, for comparison
    // with RaycastAll.
    auto reference = [&](const Ray& ray, int mask, int& count) {
        BoxCollider* best = nullptr;
        float bestT = Physics::Infinity;
        count = 0;
        for (BoxCollider* b : boxes) {
            if ((mask & (1 << b->gameObject()->layer())) == 0) continue;
            Engine::ColliderShape s = b->WorldShape();
            // Independent slab test in the box's local space.
            Engine::Matrix4 inv = b->transform()->worldToLocalMatrix();
            // Moving the ray into local space turns a rotated, scaled box into the unit cube from
            // -0.5 to 0.5. The direction is deliberately not normalised again: t then means the
            // same on the local and the world ray, and values from differently scaled boxes can be
            // compared.
            Vector3 o = inv.MultiplyPoint(ray.origin), d = inv.MultiplyVector(ray.direction);
            float t0 = -Physics::Infinity, t1 = Physics::Infinity;
            bool miss = false;
            const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
            for (int k = 0; k < 3 && !miss; ++k) {
                float lo = -0.5f, hi = 0.5f;
                // A ray parallel to this pair of faces never crosses them, and dividing by its
                // component would blow up. It misses if it runs outside the slab; otherwise this
                // axis sets no limit.
                if (std::fabs(dd[k]) < 1e-12f) {
                    miss = oo[k] < lo || oo[k] > hi;
                    continue;
                }
                float a = (lo - oo[k]) / dd[k], c = (hi - oo[k]) / dd[k];
                // The ray is inside the box where it is inside all three slabs, so the latest
                // entry and the earliest exit count. From -2 with direction 1 the faces are at t
                // 1.5 and 2.5; with a negative direction the two swap, hence min and max.
                t0 = std::max(t0, std::min(a, c));
                t1 = std::min(t1, std::max(a, c));
                miss = t0 > t1;
            }
            (void)s;
            // A negative entry means that the box is behind the origin or around it, and neither
            // counts as a hit.
            if (miss || t0 < 0) continue;
            ++count;
            if (t0 < bestT) {
                bestT = t0;
                best = b;
            }
        }
        return best;
    };
    int mismatches = 0;
    for (int i = 0; i < 300; ++i) {
        // The y component lies between -1.5 and -0.5, so rays always head downwards and never have
        // zero length. Origins lie between -10 and 50 in height, so some start among the boxes or
        // below them.
        Ray ray({pos(rng), 20 + pos(rng), pos(rng)}, {unit(rng), -1.0f + 0.5f * unit(rng), unit(rng)});
        // Every fourth ray sees only layer 1, which holds 133 of the 400 boxes.
        int mask = i % 4 == 0 ? (1 << 1) : Physics::DefaultRaycastLayers;
        int count = 0;
        BoxCollider* expected = reference(ray, mask, count);
        RaycastHit hit;
        bool found = Physics::Raycast(ray, hit, Physics::Infinity, mask);
        // Disagreeing on whether there is a hit or on which box it is counts once; a different
        // number of hits on the next line counts separately.
        if (found != (expected != nullptr) || (found && hit.collider != expected)) ++mismatches;
        if (static_cast<int>(Physics::RaycastAll(ray, Physics::Infinity, mask).size()) != count) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
