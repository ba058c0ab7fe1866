// The helpers that touch UI controls and renderers.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "frame/Constants.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::Material;
using Utils::SceneObjectHelper;

class SceneObjectHelperWidgetsTest : public EngineTest::EngineFixture {};

// Setting a listener drops the earlier ones first, so one click records just 3 although 1 and 2
// were added before.
TEST_F(SceneObjectHelperWidgetsTest, ClickListenerReplacesEveryEarlierOne) {
    auto* button = GameObject::Create("Button")->AddComponent<Engine::Button>();
    std::vector<int> calls;
    button->onClick.Add([&] { calls.push_back(1); });
    button->onClick.Add([&] { calls.push_back(2); });

    auto token = SceneObjectHelper::SetOnClickListener(button, [&] { calls.push_back(3); });
    button->onClick.Raise();
    EXPECT_EQ(calls, std::vector<int>{3});

    // The returned token must belong to the one listener left, since removing it empties the
    // event.
    button->onClick.Remove(token);
    EXPECT_TRUE(button->onClick.Empty());

    SceneObjectHelper::SetOnClickListener(button, [&] { calls.push_back(4); });
    SceneObjectHelper::SetOnClickListener(button, {});  // an empty listener only clears
    EXPECT_TRUE(button->onClick.Empty());

    button->onClick.Add([&] {});
    SceneObjectHelper::ClearOnClickListeners(button);
    EXPECT_TRUE(button->onClick.Empty());

    // A null button is accepted by both helpers; with nothing to register on, the token is 0.
    EXPECT_EQ(SceneObjectHelper::SetOnClickListener(nullptr, [] {}), 0u);
    SceneObjectHelper::ClearOnClickListeners(nullptr);
}

TEST_F(SceneObjectHelperWidgetsTest, ValueChangedListenerReplacesEveryEarlierOne) {
    auto* toggle = GameObject::Create("Toggle")->AddComponent<Engine::Toggle>();
    std::vector<bool> seen;
    int stale = 0;
    // This listener is added directly on the event, so the counter staying at 0 shows that the
    // helper removed it before the toggle first changed.
    toggle->onValueChanged.Add([&](bool) { ++stale; });

    SceneObjectHelper::SetOnValueChangedListener(toggle, [&](bool on) { seen.push_back(on); });
    // Both changes must arrive, in this order: off, then on.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(toggle->onValueChanged.Count(), 1u);

    SceneObjectHelper::ClearOnValueChangedListeners(toggle);
    toggle->SetIsOn(false);
    // The size stays at 2 because the change to off after clearing reaches no listener.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(SceneObjectHelper::SetOnValueChangedListener(nullptr, [](bool) {}), 0u);
    SceneObjectHelper::ClearOnValueChangedListeners(nullptr);
}

// The helper walks from the given object down through its children and writes the state to a
// material of the renderer's own, so other objects that share the original are not affected.
TEST_F(SceneObjectHelperWidgetsTest, ActiveStateSetsOwnMaterialsOfRenderersOnActiveObjects) {
    auto shared = std::make_shared<Material>("Strata/Lit", "Stone");
    shared->SetInt(Constants::SHADER_ACTIVE_STATE_ID, 0);

    // Root (mesh) > Body (skinned) > Hidden (mesh, inactive); Root > Bare (no material).
    GameObject* root = GameObject::Create("Root");
    GameObject* body = GameObject::Create("Body", root->transform());
    GameObject* hidden = GameObject::Create("Hidden", body->transform());
    GameObject* bare = GameObject::Create("Bare", root->transform());
    auto* rootMesh = root->AddComponent<Engine::MeshRenderer>();
    auto* skinned = body->AddComponent<Engine::SkinnedMeshRenderer>();
    auto* hiddenMesh = hidden->AddComponent<Engine::MeshRenderer>();
    // A renderer without a material lies on the walk's path, so the helper has to cope with an
    // empty material list.
    bare->AddComponent<Engine::MeshRenderer>();
    // The element type is spelled out because the pointers have different renderer types and a
    // bare braced list could not deduce a common one.
    for (Engine::Renderer* r : std::vector<Engine::Renderer*>{rootMesh, skinned, hiddenMesh}) r->SetSharedMaterial(shared);
    // Deactivated only after its material is set, so that the later comparison with the shared one
    // means something.
    hidden->SetActive(false);

    SceneObjectHelper::TurnOnShaderActiveState(root, true);
    EXPECT_EQ(rootMesh->sharedMaterial()->GetInt("_ActiveState"), 1);
    EXPECT_EQ(skinned->sharedMaterial()->GetInt("_ActiveState"), 1);
    EXPECT_TRUE(rootMesh->HasOwnMaterial(0));
    // Root and Body started with the same material; after the call each must hold a separate one.
    EXPECT_NE(rootMesh->sharedMaterial(), skinned->sharedMaterial());
    EXPECT_EQ(shared->GetInt("_ActiveState"), 0);  // the shared material stays as it was
    // Hidden is inactive and therefore skipped, so it still points at the shared material itself.
    EXPECT_EQ(hiddenMesh->sharedMaterial(), shared);

    // Starting at Body reaches only its own subtree, so Root keeps the 1 from the first call.
    SceneObjectHelper::TurnOnShaderActiveState(body, false);
    EXPECT_EQ(skinned->sharedMaterial()->GetInt("_ActiveState"), 0);
    EXPECT_EQ(rootMesh->sharedMaterial()->GetInt("_ActiveState"), 1);

    SceneObjectHelper::TurnOnShaderActiveState(nullptr, true);
}

}  // namespace
