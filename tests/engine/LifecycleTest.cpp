/*
 * Pins down the order in which the engine calls component hooks and when destroyed objects
 * disappear. Recorder components write lines such as "A.Awake" to the shared Journal(), which a
 * test compares after each action and clears before the next, since it otherwise keeps growing.
 * Objects come either from an ObjectBatch, which stays silent until Activate, or from
 * GameObject::Create, which makes them live at once. Frames(n) then runs the starts, updates, late
 * updates and the deferred destruction at the end of each frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "tests/engine/EngineFixture.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using Engine::GameObject;
using Engine::Handle;

class LifecycleTest : public EngineFixture {};

// A batch: A (active) > B (inactive) > D (active self), A > C (active).
// Created in the order A, B, C, D; D's parent comes first in any case.
struct Tree {
    // Plain pointers that own nothing; they are of no use once a batch has been discarded.
    GameObject *a, *b, *c, *d;
};

Tree MakeTree(Engine::ObjectBatch& batch, Engine::Scene& scene) {
    Tree t{};
    t.a = batch.Create("A", scene);
    t.a->AddComponent<Recorder>();
    t.b = batch.Create("B", scene, t.a->transform());
    t.b->AddComponent<Recorder>();
    // Switched off while the batch is still silent, so B has not woken. D is added below it
    // afterwards and keeps its own active flag on, which makes it inactive only through its
    // parent.
    t.b->SetActive(false);
    t.c = batch.Create("C", scene, t.a->transform());
    t.c->AddComponent<Recorder>();
    t.d = batch.Create("D", scene, t.b->transform());
    t.d->AddComponent<Recorder>();
    return t;
}

TEST_F(LifecycleTest, BatchWakesEveryActiveObjectBeforeAnyStartsAndInactiveOnesOnActivation) {
    Engine::ObjectBatch batch;
    Tree t = MakeTree(batch, *scene);
    EXPECT_TRUE(Journal().empty()) << "nothing runs while the batch is being filled";

    batch.Activate();
    // Awake and OnEnable run as a pair for each object, not as two rounds. B and D are left out: B
    // is off and D sits below it.
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable"));

    Journal().clear();
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("A.Start", "C.Start", "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"));

    Journal().clear();
    // Turning B on also wakes D, whose own flag was on all along, and both get their first Awake
    // before this call returns.
    t.b->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("B.Awake", "B.OnEnable", "D.Awake", "D.OnEnable"));

    Journal().clear();
    Frames(1);
    // Updates follow the order in which the components were added, not the order of waking: B woke
    // after C but runs before it.
    EXPECT_THAT(Journal(), ElementsAre("B.Start", "D.Start", "A.Update", "B.Update", "C.Update", "D.Update",
                                       "A.LateUpdate", "B.LateUpdate", "C.LateUpdate", "D.LateUpdate"));

    Journal().clear();
    t.a->SetActive(false);
    // Switching off walks the hierarchy depth first, so D, below B, comes before C. This differs
    // from the A, B, C, D order of the updates.
    EXPECT_THAT(Journal(), ElementsAre("A.OnDisable", "B.OnDisable", "D.OnDisable", "C.OnDisable"));
    Journal().clear();
    Frames(1);
    EXPECT_TRUE(Journal().empty());
    t.a->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("A.OnEnable", "B.OnEnable", "D.OnEnable", "C.OnEnable")) << "Awake and Start run once";
}

TEST_F(LifecycleTest, BatchWakesInCreationOrderWithParentsFirst) {
    Engine::ObjectBatch batch;
    GameObject* child = batch.Create("Child", *scene);
    child->AddComponent<Recorder>();
    GameObject* parent = batch.Create("Parent", *scene);
    parent->AddComponent<Recorder>();
    // The parent link is made after both objects exist, with the child created first. Waking must
    // still put Parent ahead of Child, while Other keeps its place after them.
    child->transform()->SetParent(parent->transform(), false);
    GameObject* other = batch.Create("Other", *scene);
    other->AddComponent<Recorder>();
    batch.Activate();
    EXPECT_THAT(Journal(), ElementsAre("Parent.Awake", "Parent.OnEnable", "Child.Awake", "Child.OnEnable", "Other.Awake",
                                       "Other.OnEnable"));
}

TEST_F(LifecycleTest, DiscardedBatchLeavesNothingAndRunsNoHooks) {
    {
        // The inner scope destroys the batch without Activate having been called, which is what
        // discards its objects.
        Engine::ObjectBatch batch;
        MakeTree(batch, *scene);
    }
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(scene->rootCount(), 0);
    EXPECT_EQ(GameObject::LiveCount(), 0);
}

TEST_F(LifecycleTest, CodeCreatedObjectsWakeAtOnceAndComponentStartsBeforeItsFirstUpdate) {
    // No scene is named, so the object lands in the active one, which is the fixture's.
    GameObject* o = GameObject::Create("X");
    EXPECT_EQ(o->scene(), scene);
    o->AddComponent<Recorder>();
    EXPECT_THAT(Journal(), ElementsAre("X.Awake", "X.OnEnable"));
    Journal().clear();

    auto* disabled = GameObject::Create("Y")->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    // Drops the hooks Y ran while it was added and disabled, so the two frames below show only
    // what happens to a component that is off.
    Journal().clear();
    Frames(2);
    EXPECT_THAT(Journal(), ElementsAre("X.Start", "X.Update", "X.LateUpdate", "X.Update", "X.LateUpdate"));
    Journal().clear();
    disabled->SetEnabled(true);
    Frames(1);
    // OnEnable comes from SetEnabled itself, whereas Start was held back until the first frame in
    // which Y is enabled. Y starts before any update of that frame, X's included.
    EXPECT_THAT(Journal(), ElementsAre("Y.OnEnable", "Y.Start", "X.Update", "Y.Update", "X.LateUpdate", "Y.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmptyAfterwards) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("Q", parent->transform());
    auto* childComponent = child->AddComponent<Recorder>();
    GameObject* keep = GameObject::Create("K", parent->transform());
    Frames(1);
    Handle<GameObject> hp(parent), hc(child);
    Handle<Engine::Component> hcomp(childComponent);  // a base handle from a derived pointer
    Handle<Recorder> typed(childComponent);
    // Converting a typed handle to a base handle keeps its target, so it equals the one built
    // straight from the pointer.
    Handle<Engine::Component> fromTyped = typed;
    EXPECT_TRUE(fromTyped == hcomp);

    Journal().clear();
    // Only marks the object: no hook runs yet and the handle still reads as set, but the parent's
    // child list already passes over it, so K moves to index 0.
    Engine::Destroy(child);
    EXPECT_TRUE(hc) << "still there until the end of the frame";
    EXPECT_EQ(parent->transform()->childCount(), 1) << "but enumerations skip it";
    EXPECT_EQ(parent->transform()->GetChild(0), keep->transform());
    EXPECT_TRUE(Journal().empty());

    Frames(1);
    // Q still gets its update and late update in the frame that removes it; OnDisable and
    // OnDestroy follow once all late updates are done. K carries no Recorder and stays silent.
    EXPECT_THAT(Journal(), ElementsAre("P.Update", "Q.Update", "P.LateUpdate", "Q.LateUpdate", "Q.OnDisable", "Q.OnDestroy"));
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hcomp);
    EXPECT_EQ(hcomp.Get(), nullptr);
    EXPECT_TRUE(hcomp == nullptr);
    EXPECT_TRUE(hp);

    Journal().clear();
    Engine::Destroy(parent);
    Engine::Destroy(parent);  // twice is once
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("P.Update", "P.LateUpdate", "P.OnDisable", "P.OnDestroy"));
    EXPECT_FALSE(hp);
    EXPECT_EQ(scene->rootCount(), 0);
}

TEST_F(LifecycleTest, DestroyImmediateRunsDisableThenDestroyThroughTheSubtreeAtOnce) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("Q", parent->transform());
    child->AddComponent<Recorder>();
    GameObject* sleeping = GameObject::Create("S", parent->transform());
    sleeping->SetActive(false);
    // The object was switched off before the component was added, so Awake never ran, and a
    // component that never woke gets neither OnDisable nor OnDestroy.
    sleeping->AddComponent<Recorder>();  // never woke: no hooks at all
    Handle<GameObject> hc(child);
    Journal().clear();
    Engine::DestroyImmediate(parent);
    // Two passes over the subtree: everything is disabled first, parent before child, and only
    // then destroyed. No frame is stepped in between.
    EXPECT_THAT(Journal(), ElementsAre("P.OnDisable", "Q.OnDisable", "P.OnDestroy", "Q.OnDestroy"));
    EXPECT_FALSE(hc);
    EXPECT_EQ(GameObject::LiveCount(), 0);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
    GameObject* o = GameObject::Create("O");
    auto* r = o->AddComponent<Recorder>();
    Handle<Recorder> h(r);
    Frames(1);
    Journal().clear();
    Engine::Destroy(r);
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("O.Update", "O.LateUpdate", "O.OnDisable", "O.OnDestroy"));
    EXPECT_FALSE(h);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    // The one component left is the Transform, which cannot be destroyed apart from its object, as
    // the next lines show.
    EXPECT_EQ(o->Components().size(), 1u);
    Engine::Destroy(o->transform());  // refused, logged
    Frames(1);
    EXPECT_NE(o->transform(), nullptr);
}

class Thrower : public Engine::Component {
public:
    int updates = 0;

protected:
    void Update() override {
        // Counted before the throw, so the number shows that the component is called again in the
        // second frame and not dropped after its first exception.
        ++updates;
        throw std::runtime_error("boom");
    }
};

class Counter : public Engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

TEST_F(LifecycleTest, AnExceptionInOneUpdateIsLoggedAndTheOthersStillUpdate) {
    LogCapture exceptions;
    // One counter is added before the throwing component and one after it; the later one shows
    // that the loop goes on past the exception.
    auto* before = GameObject::Create("Before")->AddComponent<Counter>();
    auto* thrower = GameObject::Create("Bad")->AddComponent<Thrower>();
    auto* after = GameObject::Create("After")->AddComponent<Counter>();
    Frames(2);
    EXPECT_EQ(before->updates, 2);
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(after->updates, 2);
    // Two frames give two lines, so a repeated exception is logged each time.
    ASSERT_EQ(exceptions.lines.size(), 2u);
    EXPECT_THAT(exceptions.lines[0], ::testing::HasSubstr("std::runtime_error: boom"));
    EXPECT_THAT(exceptions.lines[0], ::testing::HasSubstr("Update on 'Bad'"));
}

// Hook shapes for the frame loop's update lists.
class LateOnly : public Engine::Component {
protected:
    void LateUpdate() override { Journal().push_back(name() + ".LateUpdate"); }
};
class Quiet : public Engine::Component {};
class CounterChild : public Counter {};
// Overrides nothing, just like Quiet; being final is the only difference, and it is enough to
// change the answer below.
class QuietFinal final : public Engine::Component {};
class PrivateUpdate : public Engine::Component {
    void Update() override {}
};

TEST_F(LifecycleTest, FrameHooksOfAComponentTypeAreTheOverriddenOnes) {
    using Engine::ComponentDetail::FrameHooksOf;
    constexpr std::uint8_t both = Engine::HookUpdate | Engine::HookLateUpdate;
    EXPECT_EQ(FrameHooksOf<Recorder>(), both);
    EXPECT_EQ(FrameHooksOf<Counter>(), Engine::HookUpdate);
    EXPECT_EQ(FrameHooksOf<CounterChild>(), Engine::HookUpdate) << "inherited from a game base";
    EXPECT_EQ(FrameHooksOf<LateOnly>(), Engine::HookLateUpdate);
    EXPECT_EQ(FrameHooksOf<Quiet>(), 0);
    // What cannot be looked into counts as overridden.
    EXPECT_EQ(FrameHooksOf<QuietFinal>(), both);
    EXPECT_EQ(FrameHooksOf<PrivateUpdate>(), Engine::HookUpdate);
}

// Removes or disables another component from inside its Update.
class Meddler : public Engine::Component {
public:
    Engine::Component* disable = nullptr;
    Engine::Component* destroy = nullptr;

protected:
    void Update() override {
        Journal().push_back(name() + ".Update");
        if (disable) disable->SetEnabled(false);
        if (destroy) Engine::DestroyImmediate(destroy);
        // Makes the change a one-time act. Without it the next frame would use a pointer to the
        // component that was just destroyed.
        disable = destroy = nullptr;
    }
};

TEST_F(LifecycleTest, UpdatesKeepTheAddOrderAcrossHookShapesAndSeeChangesWithinTheFrame) {
    GameObject::Create("A")->AddComponent<LateOnly>();
    auto* meddler = GameObject::Create("M")->AddComponent<Meddler>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Quiet>();
    // Made the way a plain factory would, without its hooks known.
    auto* c = static_cast<Recorder*>(GameObject::Create("C")->AddComponent(std::unique_ptr<Engine::Component>(new Recorder())));
    auto* d = GameObject::Create("D")->AddComponent<Recorder>();
    GameObject::Create("E")->AddComponent<Recorder>();
    Frames(1);
    // M and B record no waking because their types do not write those hooks to the journal. A
    // appears only among the late updates, in the place its early creation gives it.
    EXPECT_THAT(Journal(), ElementsAre("C.Awake", "C.OnEnable", "D.Awake", "D.OnEnable", "E.Awake", "E.OnEnable",
                                       "C.Start", "D.Start", "E.Start", "M.Update", "C.Update", "D.Update",
                                       "E.Update", "A.LateUpdate", "C.LateUpdate", "D.LateUpdate", "E.LateUpdate"));

    Journal().clear();
    // M was added before C and D, so its update runs ahead of theirs and both changes fall in the
    // middle of the pass.
    meddler->disable = c;
    meddler->destroy = d;
    Frames(1);
    // C is switched off before its turn and gets neither update nor late update. D is destroyed
    // while the pass is running, and E, behind the gap, must still get its turn exactly once.
    EXPECT_THAT(Journal(), ElementsAre("M.Update", "C.OnDisable", "D.OnDisable", "D.OnDestroy", "E.Update",
                                       "A.LateUpdate", "E.LateUpdate"));

    // The emptied slot is squeezed out; re-enabled C runs again in its old place.
    Journal().clear();
    c->SetEnabled(true);
    GameObject::Create("F")->AddComponent<Recorder>();
    Frames(1);
    // C was enabled earlier, so it has no second Start, and it runs before E again. F, added last,
    // goes to the end.
    EXPECT_THAT(Journal(), ElementsAre("C.OnEnable", "F.Awake", "F.OnEnable", "F.Start", "M.Update", "C.Update",
                                       "E.Update", "F.Update", "A.LateUpdate", "C.LateUpdate", "E.LateUpdate",
                                       "F.LateUpdate"));
}

// Polymorphic look-up.
class Base : public Engine::Component {};
class Derived : public Base {};

TEST_F(LifecycleTest, ComponentQueriesFindSubclassesAndRespectActivityAndDestruction) {
    GameObject* root = GameObject::Create("Root");
    GameObject* inactive = GameObject::Create("Inactive", root->transform());
    inactive->SetActive(false);
    auto* hidden = inactive->AddComponent<Derived>();
    GameObject* leaf = GameObject::Create("Leaf", root->transform());
    auto* d = leaf->AddComponent<Derived>();
    auto* b = leaf->AddComponent<Base>();

    // A query for the base type matches the derived component, and the one added first wins, so
    // this is d and not b.
    EXPECT_EQ(leaf->GetComponent<Base>(), d);
    EXPECT_THAT(leaf->GetComponents<Base>(), ElementsAre(d, b));
    // Inactive children are passed over unless true is given. With it, the hidden component comes
    // first because its object was created first.
    EXPECT_EQ(root->GetComponentInChildren<Base>(), d);
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), hidden);
    EXPECT_THAT(root->GetComponentsInChildren<Derived>(true), ElementsAre(hidden, d));
    // The search upwards begins at the component's own object, so it yields Leaf's transform and
    // not Root's.
    EXPECT_EQ(d->GetComponentInParent<Engine::Transform>(), leaf->transform());
    EXPECT_EQ(root->GetComponent<Derived>(), nullptr);

    Engine::Destroy(leaf);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr) << "marked objects are skipped";
    // Looking up a child by name finds inactive objects but not ones marked for destruction, even
    // though the frame has not ended.
    EXPECT_EQ(root->transform()->Find("Inactive"), inactive->transform());
    EXPECT_EQ(root->transform()->Find("Leaf"), nullptr);
}

TEST_F(LifecycleTest, SceneDestroyTakesItsObjectsAndMovesTheActiveScene) {
    Engine::Scene* other = Engine::Scene::Create("Other");
    // Creating the second scene did not make it active, so this object still goes into the
    // fixture's scene and is destroyed with it.
    GameObject::Create("InTest")->AddComponent<Recorder>();
    Journal().clear();
    Engine::Scene::Destroy(scene);
    EXPECT_THAT(Journal(), ElementsAre("InTest.OnDisable", "InTest.OnDestroy"));
    EXPECT_EQ(Engine::Scene::Active(), other);
    EXPECT_EQ(GameObject::LiveCount(), 0);
}

TEST_F(LifecycleTest, ReparentingIntoAnotherSceneMovesTheSubtree) {
    Engine::Scene* other = Engine::Scene::Create("Other");
    GameObject* target = GameObject::Create("Target", *other);
    GameObject* moved = GameObject::Create("Moved");
    GameObject* grandchild = GameObject::Create("G", moved->transform());
    // The scene follows the new parent and is passed down, so G changes scene although only Moved
    // was given a parent.
    moved->transform()->SetParent(target->transform());
    EXPECT_EQ(moved->scene(), other);
    EXPECT_EQ(grandchild->scene(), other);
    EXPECT_EQ(scene->rootCount(), 0);
    // The chain is now Target, Moved, G. Hanging Target below G would close a loop, so the call
    // leaves Target as a root.
    target->transform()->SetParent(grandchild->transform());  // a cycle: refused
    EXPECT_EQ(target->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace EngineTest
