// The engine's own component types in scene files: loading, dumping and copying.
#include <memory>

#include "engine/render/RenderComponentTypes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Engine::GameObject;
using Json = nlohmann::json;

// Feeds scene text through the parser and builder and checks what arrives in the renderer,
// rectangle and controls, then dumps, copies and reloads the result. This scene is shared by the
// first three tests: a crate with two material slots, the second of them null, and a panel below
// it. Load() takes the text as far as activated objects, and types have to be registered before it
// runs because the text refers to them by name. The last test builds its own broken scenes and
// expects an error that names the offending field.
const char* const kComponentScene = R"({"objects": [
  {"id": 1, "name": "Crate", "components": [
    {"type": "Engine.MeshRenderer", "fields": {"materials": [
      {"name": "Wood", "shader": "Strata/Lit", "keywords": ["_FADE"],
       "properties": {"_ActiveState": {"int": 0}, "_Gloss": {"float": 0.5},
                      "_Color": {"color": [1, 0.5, 0, 1]}, "_Offset": {"vector": [1, 2, 3, 0]},
                      "_MainTex": {"texture": "wood"}, "_Mask": {"texture": null}}},
      null]}}]},
  {"id": 2, "name": "Panel", "parent": 1, "components": [
    {"type": "Engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
      "pivot": [0, 0], "sizeDelta": [-10, -20], "anchoredPosition": [3, 4]}},
    {"type": "Engine.Button", "fields": {"interactable": false}},
    {"type": "Engine.Toggle", "fields": {"isOn": false}}]}
]})";

class EngineComponentTypesTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterEngineComponentTypes();
        Engine::RegisterEngineComponentTypes();  // a second call changes nothing
    }
    // Parses, builds into the fixture's scene, and only then activates the batch; if parsing or
    // building throws, activation is never reached. Returns the first root, so text with several
    // roots gives access to just one here. The file name is only a label, as the text is passed in
    // directly.
    GameObject* Load(const std::string& text) {
        auto document = Engine::SceneDocument::Parse(text, "test.json");
        Engine::ObjectBatch batch;
        auto result = Engine::SceneBuilder::Build(document, batch, *scene);
        batch.Activate();
        return result.roots.at(0);
    }
};

TEST_F(EngineComponentTypesTest, SceneFileSetsMaterialsRectsAndControls) {
    GameObject* crate = Load(kComponentScene);
    // Asks for the base class and finds the MeshRenderer.
    auto* renderer = crate->GetComponent<Engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    // The null entry keeps its slot, so the indices of the materials match the file.
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[1], nullptr);
    auto wood = renderer->sharedMaterial();
    EXPECT_EQ(wood->name(), "Wood");
    EXPECT_EQ(wood->shaderName(), "Strata/Lit");
    EXPECT_TRUE(wood->IsKeywordEnabled("_FADE"));
    // The value in the file is 0, so the type comes from its \"int\" tag and not from the number.
    EXPECT_EQ(wood->PropertyType("_ActiveState"), Engine::MaterialPropertyType::Int);
    EXPECT_EQ(wood->GetFloat("_Gloss"), 0.5f);
    EXPECT_EQ(wood->GetColor("_Color"), (Engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(wood->GetVector("_Offset"), (Engine::Vector4{1, 2, 3, 0}));
    EXPECT_EQ(wood->GetTexture("_MainTex")->name, "wood");
    // A texture given as null is a property that exists and holds nothing, which is different from
    // a property that was never set.
    EXPECT_TRUE(wood->HasProperty("_Mask"));
    EXPECT_EQ(wood->GetTexture("_Mask"), nullptr);

    GameObject* panel = crate->transform()->GetChild(0)->gameObject();
    auto* rect = panel->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect->anchorMax, (Engine::Vector2{1, 1}));
    EXPECT_EQ(rect->sizeDelta, (Engine::Vector2{-10, -20}));
    EXPECT_EQ(rect->anchoredPosition, (Engine::Vector2{3, 4}));
    EXPECT_FALSE(panel->GetComponent<Engine::Button>()->interactable);
    EXPECT_FALSE(panel->GetComponent<Engine::Toggle>()->isOn());
    // The file leaves this field out for the toggle, so it keeps its default, untouched by the
    // button's false on the same object.
    EXPECT_TRUE(panel->GetComponent<Engine::Toggle>()->interactable);
}

TEST_F(EngineComponentTypesTest, DumpLoadsBackToTheSameDocument) {
    Json first = Engine::SceneDump::Write(*Load(kComponentScene));
    // Compares dump with dump and not with the source text, which need not spell out everything a
    // dump writes. Whatever the first dump contains must survive another load and dump unchanged.
    Json second = Engine::SceneDump::Write(*Load(first.dump()));
    EXPECT_EQ(first, second);
    // Two dumps that both lost the type tag would still be equal, so one property is checked by
    // itself.
    EXPECT_EQ(first["objects"][0]["components"][0]["fields"]["materials"][0]["properties"]["_Gloss"], Json({{"float", 0.5}}));
}

TEST_F(EngineComponentTypesTest, CopiesShareMaterialsUntilTheyMakeTheirOwn) {
    GameObject* crate = Load(kComponentScene);
    auto* renderer = crate->GetComponent<Engine::MeshRenderer>();
    // Asking for material() gives the renderer a copy of its own, which then also stands in its
    // shared slot.
    auto own = renderer->material();  // the original's copy is shared by the clone as it stands
    GameObject* clone = Engine::Instantiate(*crate);
    ASSERT_NE(clone, nullptr);
    auto* cloned = clone->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(cloned->sharedMaterial(), own);
    // These two checks must come before the next one, since calling material() on the clone is
    // what makes its own copy.
    EXPECT_FALSE(cloned->HasOwnMaterial(0));
    EXPECT_NE(cloned->material(), own);
    // Asking again returns the copy made earlier and does not create another.
    EXPECT_EQ(renderer->material(), own);
}

TEST_F(EngineComponentTypesTest, MalformedMaterialsFailTheLoadNamingTheField) {
    // The rows are, in order: an unknown value type, text where a number belongs, a colour with
    // too few parts, an unknown key, a keyword that is not text, and a material that is not an
    // object. The expected field is the path below the component's fields, with the index of the
    // material in it.
    struct Case {
        const char* materials;
        const char* field;
    } cases[] = {
        {R"([{"properties": {"_Gloss": {"double": 1}}}])", "materials[0].properties._Gloss"},
        {R"([{"properties": {"_Gloss": {"float": "high"}}}])", "materials[0].properties._Gloss"},
        {R"([{"properties": {"_Color": {"color": [1, 0]}}}])", "materials[0].properties._Color"},
        {R"([{"shaders": "x"}])", "materials[0].shaders"},
        {R"([{"keywords": [1]}])", "materials[0].keywords"},
        {R"(["Wood"])", "materials[0]"},
    };
    for (const auto& c : cases) {
        std::string text = std::string(R"({"objects": [{"id": 1, "components": [{"type": "Engine.MeshRenderer", "fields": {"materials": )") +
                           c.materials + "}}]}]}";
        // Only SceneLoadError is caught; any other exception leaves the test and fails it. A load
        // that succeeds is reported without ending the loop, so the remaining rows still run.
        try {
            Load(text);
            ADD_FAILURE() << "loaded " << c.materials;
        } catch (const Engine::SceneLoadError& e) {
            EXPECT_EQ(e.Field(), c.field) << c.materials << ": " << e.what();
        }
    }
    // Failed loads must leave nothing behind in the scene, not even the object whose component was
    // broken.
    EXPECT_EQ(scene->GetRootGameObjects().size(), 0u);
}

}  // namespace
