// Copies of object templates and of live object trees.
#include <functional>

#include "engine/GameObject.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Templates.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace SceneTests {
namespace {

using Engine::GameObject;
using Engine::SceneManager;
using Engine::TemplateRef;

// Children are picked by sibling position, so the tests depend on the order in the fixture files.
// The index must exist, because the child is dereferenced at once.
GameObject* child(GameObject* o, int index) { return o->transform()->GetChild(index)->gameObject(); }

// Two copies of one template go through the same checks, so a handle that leads into the other
// copy, or back to a shared object, fails for at least one of them.
TEST_F(SceneTest, TemplateCopiesPointInsideThemselves) {
    Engine::Scene* scene = SceneManager::LoadScene("Beta");
    ASSERT_NE(scene, nullptr);
    GameObject* holder = scene->GetRootGameObjects().front();
    TemplateRef crate{"DynamicPrefabs/Others/Crate"};

    GameObject* first = Engine::Instantiate(crate);
    // The first copy gets neither parent nor position and is expected at the local position (0, 1,
    // 0). This one gets both, and its position is checked in world space, so the holder's own
    // place must not shift it.
    GameObject* second = Engine::Instantiate(crate, holder->transform(), Engine::Vector3(5, 0, 0));
    ASSERT_TRUE(first && second) << AllErrors();
    EXPECT_EQ(first->scene(), scene);
    EXPECT_EQ(first->transform()->localPosition(), Engine::Vector3(0, 1, 0));
    EXPECT_EQ(second->transform()->parent(), holder->transform());
    EXPECT_EQ(second->transform()->position(), Engine::Vector3(5, 0, 0));

    for (GameObject* copy : {first, second}) {
        auto* probe = copy->GetComponent<Probe>();
        GameObject* lid = child(copy, 0);
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->Target.Get(), lid);
        EXPECT_EQ(probe->Anchor.Get(), copy->transform());
        EXPECT_EQ(probe->Peer.Get(), probe);
        // The handle is typed as Marker, yet it has to find the DoorMarker on the lid.
        EXPECT_EQ(probe->AnyMarker.Get(), lid->GetComponent<DoorMarker>());
        ASSERT_EQ(probe->Targets.size(), 2u);
        // An empty entry keeps its slot in the list; dropping it would move the lid from index 1
        // to 0.
        EXPECT_FALSE(probe->Targets[0]);
        EXPECT_EQ(probe->Targets[1].Get(), lid);
        // This handle sits two levels down, in a record inside a list inside a record, so
        // remapping has to walk nested values too.
        EXPECT_EQ(probe->Book.Steps.at(0).Target.Get(), copy);
    }
    EXPECT_NE(first->GetComponent<Probe>()->Target.Get(), second->GetComponent<Probe>()->Target.Get());
    // The parsed file is read once.
    EXPECT_EQ(Engine::Templates::Load(crate.key), Engine::Templates::Load(crate.key));
}

// A bad key has to return null, log exactly one error and leave no object behind, even when the
// failure shows up after the file has been opened.
TEST_F(SceneTest, BadTemplatesGiveNothingAndSayWhy) {
    ASSERT_NE(SceneManager::LoadScene("Beta"), nullptr);
    // Counted after the scene is loaded, so the scene's own objects are part of both numbers.
    int before = GameObject::LiveCount();
    struct Case {
        const char* key;
        const char* message;
    };
    // The messages are fragments searched for within the logged line, so wording around them may
    // change without breaking the test.
    for (Case c : {Case{"DynamicPrefabs/Others/Missing", "Resources/DynamicPrefabs/Others/Missing.json: the template file does not exist"},
                   Case{"DynamicPrefabs/Others/TwoRoots", "exactly one root object"},
                   Case{"DynamicPrefabs/Others/Broken", "unknown component type \"Tests.Nope\""},
                   Case{"DynamicPrefabs/Others/Overflow", "Resources/DynamicPrefabs/Others/Overflow.json: malformed JSON"},
                   Case{"../Scenes/Alpha", "refused template key"}, Case{"", "empty"}}) {
        // Clearing here ties the count of one error to the current key.
        errors.clear();
        EXPECT_EQ(Engine::Instantiate(TemplateRef{c.key}), nullptr) << c.key;
        ASSERT_EQ(errors.size(), 1u) << c.key;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.key << ": " << errors[0];
    }
    EXPECT_EQ(GameObject::LiveCount(), before);
}

// The source is a live tree with a probe on its root, a door as child 0 and a lever as child 1.
// Handles to these must move to their counterparts in the copy, while a handle to something
// outside the tree keeps its target.
TEST_F(SceneTest, LiveCopiesRemapInsideReferencesAndKeepOutsideOnes) {
    Engine::Scene* scene = SceneManager::LoadScene("RoundTrip");
    ASSERT_NE(scene, nullptr) << AllErrors();
    GameObject* root = scene->GetRootGameObjects().front();
    auto* original = root->GetComponent<Probe>();
    // Drops whatever loading wrote, so the comparison at the end sees the hooks caused by the copy
    // alone.
    Journal().clear();

    GameObject* copy = Engine::Instantiate(*root, nullptr, Engine::Vector3(0, 0, 9));
    ASSERT_NE(copy, nullptr);
    auto* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    GameObject* door = child(copy, 0);
    GameObject* lever = child(copy, 1);
    // Makes sure the child is a new object; otherwise the checks below could pass on handles that
    // still point into the original.
    EXPECT_NE(door, child(root, 0));

    EXPECT_EQ(probe->Target.Get(), lever);
    EXPECT_EQ(probe->Anchor.Get(), door->transform());
    EXPECT_EQ(probe->Peer.Get(), probe);
    // The lever has more than one LeverMarker, and the handle means the one at index 1. Remapping
    // must therefore match the exact component, not the first of a fitting type.
    EXPECT_EQ(probe->AnyMarker.Get(), lever->GetComponents<LeverMarker>().at(1));
    EXPECT_EQ(probe->Book.Steps.at(0).Target.Get(), door);
    // The outside object stays the original's, and empty entries stay empty.
    ASSERT_EQ(probe->Targets.size(), 3u);
    EXPECT_EQ(probe->Targets[0].Get(), door);
    EXPECT_FALSE(probe->Targets[1]);
    EXPECT_EQ(probe->Targets[2].Get(), original->Targets[2].Get());
    EXPECT_EQ(probe->Markers[2].Get(), original->Markers[2].Get());

    // Plain values, flags and the inactive, disabled parts come along.
    EXPECT_EQ(probe->Numbers, original->Numbers);
    EXPECT_EQ(probe->Ease, original->Ease);
    EXPECT_EQ(probe->Label, original->Label);
    EXPECT_EQ(probe->Loot, original->Loot);
    // Activity of the object and the enabled flag of its component are separate states, and both
    // have to be copied as they are.
    EXPECT_FALSE(lever->activeSelf());
    EXPECT_FALSE(lever->GetComponents<LeverMarker>().at(1)->enabled());
    EXPECT_FLOAT_EQ(lever->GetComponents<LeverMarker>().at(1)->Pull, 0.75f);
    EXPECT_TRUE(door->isStatic());
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->transform()->position(), Engine::Vector3(0, 0, 9));
    // Only the active copy woke (the lever is inactive), before anything started.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake:Door", "OnEnable:Door"}));
}

// The new parent lies inside the tree being copied. If the copy were attached before the children
// had been walked, the walk would meet the copy itself. The expected result is one child, the copy
// of inner, with nothing below it.
TEST_F(SceneTest, CopyPlacedInsideItsOriginalIsCopiedOnce) {
    Engine::Scene* scene = SceneManager::LoadScene("Alpha");
    GameObject* root = scene->GetRootGameObjects().front();
    GameObject* inner = child(root, 0);
    GameObject* copy = Engine::Instantiate(*root, inner->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), inner->transform());
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(child(copy, 0)->transform()->childCount(), 0);
}

}  // namespace
}  // namespace SceneTests
