/*
 * Passes a reward's material id and amount on to the material info widget.
 */
#include "ui/Popups/MaterialRewardWithGlowElementBehaviour.h"

#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::Popups {

void MaterialRewardWithGlowElementBehaviour::Init(std::int32_t materialId, std::int32_t amount) {
    // The amount is turned into text here, so 1500 arrives as "1500"; without an assigned widget
    // the call does nothing.
    if (MaterialInfo) MaterialInfo->Init(materialId, std::to_string(amount), std::string());
}

void MaterialRewardWithGlowElementBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(MaterialRewardWithGlowElementBehaviour, "UI.Popups.MaterialRewardWithGlowElementBehaviour",
                              field("MaterialInfo", &MaterialRewardWithGlowElementBehaviour::MaterialInfo));
}

}  // namespace UI::Popups
