// Materials and the global shader table as data.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::MaterialPropertyType;
using Engine::Texture;
using Engine::Vector4;

// Exercises materials and the global shader table purely as stores of named values, without an
// engine fixture or any drawing. A property remembers the type it was set with, and the getters
// either convert between related types or fall back to zero or null. Keywords are kept apart from
// properties as an ordered set. Copies of a material are independent except for the textures,
// which are shared pointers. The global table is static and outlives a single test, so its test
// resets it at both ends.
TEST(Material, PropertiesKeepTheirTypeAndReadAcrossCompatibleOnes) {
    Material m("Strata/Lit", "Rock");
    auto tex = std::make_shared<Texture>(Texture{"rock_albedo", 64, 64});
    m.SetFloat("_Gloss", 2.75f);
    m.SetInt("_ActiveState", 1);
    m.SetColor("_Color", {1, 0.5f, 0, 1});
    m.SetVector("_Offset", {1, 2, 3, 4});
    m.SetTexture("_MainTex", tex);

    EXPECT_EQ(m.shaderName(), "Strata/Lit");
    EXPECT_EQ(m.name(), "Rock");
    // Names come back sorted and not in the order they were set; _Gloss was set first and is third
    // here.
    EXPECT_EQ(m.PropertyNames(), (std::vector<std::string>{"_ActiveState", "_Color", "_Gloss", "_MainTex", "_Offset"}));
    EXPECT_EQ(m.PropertyType("_ActiveState"), MaterialPropertyType::Int);
    EXPECT_EQ(m.PropertyType("_MainTex"), MaterialPropertyType::Texture);
    // The type is optional, so a missing name can be told from any real type, whereas the getters
    // below return the same zero for both a missing name and a wrong type.
    EXPECT_FALSE(m.PropertyType("_Missing").has_value());

    // Numbers read as each other, colours and vectors likewise.
    EXPECT_EQ(m.GetFloat("_ActiveState"), 1.0f);
    // Cuts off the fraction: 2.75 reads as 2, where rounding would give 3.
    EXPECT_EQ(m.GetInt("_Gloss"), 2);
    EXPECT_EQ(m.GetVector("_Color"), (Vector4{1, 0.5f, 0, 1}));
    EXPECT_EQ(m.GetColor("_Offset"), (Color{1, 2, 3, 4}));
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);

    // Anything else, and missing names, read as zero.
    EXPECT_EQ(m.GetFloat("_Color"), 0.0f);
    // A texture read from a number is null, so callers must expect null even for a name that
    // HasProperty confirms.
    EXPECT_EQ(m.GetTexture("_Gloss"), nullptr);
    EXPECT_EQ(m.GetColor("_Missing"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(m.GetVector("_MainTex"), Vector4{});
    EXPECT_FALSE(m.HasProperty("_Missing"));
}

TEST(Material, SettingAgainReplacesValueAndType) {
    Material m;
    m.SetFloat("_ActiveState", 0.5f);
    m.SetInt("_ActiveState", 3);
    EXPECT_EQ(m.PropertyType("_ActiveState"), MaterialPropertyType::Int);
    EXPECT_EQ(m.GetInt("_ActiveState"), 3);
    // The int replaced the float under the same name; the two types do not keep separate entries.
    EXPECT_EQ(m.PropertyNames().size(), 1u);
}

TEST(Material, KeywordsAreASetInFirstEnabledOrder) {
    Material m;
    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_FADE");
    // Enabling a keyword a second time neither adds it again nor moves it to the end.
    m.EnableKeyword("_EMISSION");
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"_EMISSION", "_FADE"}));
    m.DisableKeyword("_EMISSION");
    // Disabling a keyword that was never enabled does nothing.
    m.DisableKeyword("_ABSENT");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(m.IsKeywordEnabled("_FADE"));
}

TEST(Material, ACopyOwnsItsValuesAndSharesTextures) {
    auto tex = std::make_shared<Texture>(Texture{"noise", 8, 8});
    Material original("Strata/Lit", "Rock");
    original.SetFloat("_Gloss", 1);
    original.SetTexture("_MainTex", tex);
    original.EnableKeyword("_FADE");

    Material copy(original);
    // Changes are made to the copy and then looked for in the original; a shared table would show
    // 5 and a missing keyword there.
    copy.SetFloat("_Gloss", 5);
    copy.DisableKeyword("_FADE");
    EXPECT_EQ(original.GetFloat("_Gloss"), 1.0f);
    EXPECT_TRUE(original.IsKeywordEnabled("_FADE"));
    // Compares pointers: both materials refer to the same texture object, so a change to the
    // texture itself would be seen through both.
    EXPECT_EQ(copy.GetTexture("_MainTex"), tex);
    EXPECT_EQ(copy.shaderName(), "Strata/Lit");
}

TEST(Shader, GlobalTableHoldsValuesAndKeywordsUntilReset) {
    // The table belongs to the whole process, so values set earlier could otherwise still be in
    // it.
    Engine::Shader::ResetGlobals();
    Engine::Shader::SetGlobalFloat("_WindStrength", 0.25f);
    Engine::Shader::SetGlobalColor("_FogColor", {0.1f, 0.2f, 0.3f, 1});
    Engine::Shader::SetGlobalVector("_WindDir", {1, 0, 0, 0});
    Engine::Shader::SetGlobalInt("_Quality", 2);
    auto tex = std::make_shared<Texture>(Texture{"ramp", 4, 1});
    Engine::Shader::SetGlobalTexture("_Ramp", tex);
    Engine::Shader::EnableKeyword("_NIGHT");

    EXPECT_EQ(Engine::Shader::GetGlobalFloat("_WindStrength"), 0.25f);
    EXPECT_EQ(Engine::Shader::GetGlobalColor("_FogColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_WindDir"), (Vector4{1, 0, 0, 0}));
    EXPECT_EQ(Engine::Shader::GetGlobalInt("_Quality"), 2);
    EXPECT_EQ(Engine::Shader::GetGlobalTexture("_Ramp"), tex);
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("_NIGHT"));

    // Tests the reset and also clears up, so that code running later in the same process does not
    // meet these values.
    Engine::Shader::ResetGlobals();
    EXPECT_FALSE(Engine::Shader::HasGlobal("_WindStrength"));
    // After the reset a global reads as zero, like a missing material property; only HasGlobal
    // tells an absent value from a stored zero.
    EXPECT_EQ(Engine::Shader::GetGlobalFloat("_WindStrength"), 0.0f);
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("_NIGHT"));
}

}  // namespace
