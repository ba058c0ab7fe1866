// Shared materials and the copies a renderer makes of them.
#include <memory>

#include "engine/render/Renderer.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Engine::Material;
using Engine::MeshRenderer;

class RendererTest : public EngineTest::EngineFixture {
protected:
    // Sets _ActiveState to 0 on the shared material, so that a change made through a renderer's
    // copy can be told from one that reached the original.
    std::shared_ptr<Material> MakeShared(const char* name) {
        auto m = std::make_shared<Material>("Strata/Lit", name);
        m->SetInt("_ActiveState", 0);
        return m;
    }
};

TEST_F(RendererTest, MaterialMakesOneCopyOnFirstAccessAndSharedMaterialNever) {
    auto shared = MakeShared("Rock");
    auto* a = Engine::GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = Engine::GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // Has to come before the first material() call: it shows that reading the shared material
    // makes no copy.
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_FALSE(a->HasOwnMaterial(0));

    auto own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Rock (Instance)");
    EXPECT_EQ(a->material(), own);        // made once
    EXPECT_EQ(a->sharedMaterial(), own);  // the slot now holds the copy
    EXPECT_TRUE(a->HasOwnMaterial(0));

    // Writes to the copy only; neither the shared original nor the other renderer using it may
    // notice.
    own->SetInt("_ActiveState", 1);
    EXPECT_EQ(shared->GetInt("_ActiveState"), 0);
    EXPECT_EQ(b->sharedMaterial(), shared);

    // A shared material assigned again is shared: the next access copies anew.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasOwnMaterial(0));
    auto second = a->material();
    // The test still holds the first copy, so the new one cannot land at its address and be
    // mistaken for it.
    EXPECT_NE(second, own);
    EXPECT_NE(second, shared);
}

TEST_F(RendererTest, MaterialsCopyEverySlotAndKeepEmptySlotsEmpty) {
    auto* r = Engine::GameObject::Create("R")->AddComponent<MeshRenderer>();
    // A renderer that was given no materials has nothing to copy and answers null.
    EXPECT_EQ(r->material(), nullptr);
    EXPECT_EQ(r->sharedMaterial(), nullptr);

    auto first = MakeShared("First");
    auto third = MakeShared("Third");
    r->SetSharedMaterials({first, nullptr, third});
    auto own = r->materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], first);
    EXPECT_EQ(own[1], nullptr);
    EXPECT_EQ(own[2]->name(), "Third (Instance)");
    // Compares the pointers slot by slot: a second call returns the same copies, and material()
    // below shares slot 0 with them.
    EXPECT_EQ(r->materials(), own);
    EXPECT_EQ(r->material(), own[0]);
    EXPECT_FALSE(r->HasOwnMaterial(1));
    // Only three slots exist; an index beyond them answers false, just like the empty slot 1.
    EXPECT_FALSE(r->HasOwnMaterial(7));
}

TEST_F(RendererTest, EmptyFirstSlotGivesNoMaterial) {
    auto* r = Engine::GameObject::Create("R")->AddComponent<Engine::SkinnedMeshRenderer>();
    r->SetSharedMaterials({nullptr, MakeShared("Second")});
    EXPECT_EQ(r->material(), nullptr);
    // The first slot being empty does not make material() fall through to the second one, which
    // keeps its plain name without "(Instance)" and so was not copied.
    EXPECT_EQ(r->sharedMaterials()[1]->name(), "Second");
}

}  // namespace
