/*
 * Copies one set of fake light values into each listed material when SetItNow is called; starting
 * the component does not do it.
 */
#include "look/lighting/MaterialConfig.h"

#include "engine/render/MaterialField.h"
#include "engine/scene/ComponentRegistration.h"

namespace Utils {

// Material objects are changed in place, so each renderer using them is affected. The direction is
// passed as stored, without normalising it or reading LightGO, and w is 0.
void MaterialConfig::SetItNow() {
    for (const auto& material : SharedMaterials) {
        // Empty slots in the list are allowed and skipped.
        if (!material) continue;
        material->SetVector("_V3FakeDirection", {FakeLightDirection.x, FakeLightDirection.y, FakeLightDirection.z, 0});
        material->SetFloat("_FakeSpec", FakeSpec);
        material->SetFloat("_FakeGloss", FakeGloss);
    }
}

void MaterialConfig::RegisterType() {
    ENGINE_REGISTER_COMPONENT(MaterialConfig, "Utils.MaterialConfig", field("UpdateInEditor", &MaterialConfig::UpdateInEditor),
                              field("LightGO", &MaterialConfig::LightGO),
                              field("FakeLightDirection", &MaterialConfig::FakeLightDirection),
                              field("FakeSpec", &MaterialConfig::FakeSpec), field("FakeGloss", &MaterialConfig::FakeGloss),
                              field("SharedMaterials", &MaterialConfig::SharedMaterials));
}

}  // namespace Utils
