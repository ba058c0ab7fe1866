// Material access that only touches materials that exist and have the property.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/Utils/MaterialUtils.h"

namespace {

using Engine::Material;
using Utils::MaterialUtils;

// Holds one property of each kind the setters handle. "_MainTex" is stored as null, so the
// property exists although it has no texture yet, and the 9 in the w of "_Offset" would show
// through if a Vector3 write left that component alone.
std::shared_ptr<Material> WithProperties() {
    auto m = std::make_shared<Material>("Strata/Lit");
    m->SetFloat("_Fade", 0.25f);
    m->SetColor("_Color", {1, 1, 1, 1});
    m->SetVector("_Offset", {9, 9, 9, 9});
    m->SetTexture("_MainTex", nullptr);
    return m;
}

// The fallback 7 differs from the stored 0.25 and from zero, so a result of 7 can only be the
// caller's fallback and not a default from the material.
TEST(MaterialUtils, GetMaterialValueFallsBackWithoutMaterialOrProperty) {
    auto m = WithProperties();
    EXPECT_EQ(MaterialUtils::GetMaterialValue(m.get(), "_Fade", 7), 0.25f);
    EXPECT_EQ(MaterialUtils::GetMaterialValue(m.get(), "_Missing", 7), 7.0f);
    EXPECT_EQ(MaterialUtils::GetMaterialValue(nullptr, "_Fade", 7), 7.0f);
}

TEST(MaterialUtils, SetMaterialValueChangesOnlyMaterialsThatHaveTheProperty) {
    auto with = WithProperties();
    auto without = std::make_shared<Material>("Strata/Unlit");
    // The null sits between two materials, so a setter that stopped there instead of skipping it
    // would go unnoticed only if it came last.
    std::vector<std::shared_ptr<Material>> list{with, nullptr, without};
    auto texture = std::make_shared<Engine::Texture>(Engine::Texture{"mask", 2, 2});

    MaterialUtils::SetMaterialValue(list, "_Fade", 0.75f);
    MaterialUtils::SetMaterialValue(list, "_Color", Engine::Color{0, 1, 0, 0.5f});
    MaterialUtils::SetMaterialValue(list, "_Offset", Engine::Vector3{1, 2, 3});
    MaterialUtils::SetMaterialValue(list, "_MainTex", texture);
    MaterialUtils::SetMaterialValue(list, "_Absent", 1.0f);

    EXPECT_EQ(with->GetFloat("_Fade"), 0.75f);
    EXPECT_EQ(with->GetColor("_Color"), (Engine::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(with->GetVector("_Offset"), (Engine::Vector4{1, 2, 3, 0}));  // w is always 0
    EXPECT_EQ(with->GetTexture("_MainTex"), texture);
    // Setting an unknown name must not create the property, on a material with others or on one
    // with none.
    EXPECT_FALSE(with->HasProperty("_Absent"));
    EXPECT_TRUE(without->PropertyNames().empty());

    MaterialUtils::SetMaterialValue(with.get(), "_Fade", 0.5f);
    MaterialUtils::SetMaterialValue(without.get(), "_Fade", 0.5f);
    // The cast gives the null the type Material*, which selects the single-material form rather
    // than the list form.
    MaterialUtils::SetMaterialValue(static_cast<Material*>(nullptr), "_Fade", 0.5f);
    MaterialUtils::SetMaterialValue(MaterialUtils::Materials{}, "_Fade", 0.5f);
    EXPECT_EQ(with->GetFloat("_Fade"), 0.5f);
    EXPECT_FALSE(without->HasProperty("_Fade"));
}

}  // namespace
