/*
 * Makes the display element for a chest from a list of id and template pairs, with a fallback so
 * that an unlisted chest still gets an element.
 */
#include "ui/Widgets/SharedComponents/TreasureChestTemplateList.h"

#include <string>

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"

namespace UI::SharedComponents {

Engine::GameObject* TreasureChestTemplateList::InstantiateChestElement(std::int32_t chestDefinitionId,
                                                                       Engine::Transform* parent) const {
    // Pairs whose template is not set are passed over. With 1:A, 2:unset and 2:B, chest 2 gets B
    // and chest 9 falls through to A.
    for (const auto& pair : ChestElementTemplates)
        if (pair.Id == chestDefinitionId && !pair.Template.Empty()) return Engine::Instantiate(pair.Template, parent);
    // Checked before front() below, which needs at least one pair. Callers have to expect the
    // null.
    if (ChestElementTemplates.empty()) {
        Engine::Log::Error("The chest template list is empty: no element for chest " + std::to_string(chestDefinitionId));
        return nullptr;
    }
    return Engine::Instantiate(ChestElementTemplates.front().Template, parent);
}

void TreasureChestTemplateList::RegisterType() {
    // The pair is registered ahead of the list whose elements it describes.
    ENGINE_REGISTER_RECORD(TreasureChestElementIdPair, "UI.SharedComponents.TreasureChestElementIdPair",
                           field("Id", &TreasureChestElementIdPair::Id), field("Template", &TreasureChestElementIdPair::Template));
    ENGINE_REGISTER_RECORD(TreasureChestTemplateList, "UI.SharedComponents.TreasureChestTemplateList",
                           field("ChestElementTemplates", &TreasureChestTemplateList::ChestElementTemplates));
}

}  // namespace UI::SharedComponents
