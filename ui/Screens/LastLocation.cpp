/*
 * Follows the links from questline to quest to location definition and starts that location for
 * the questline, leaving quietly when the models, the definitions, the questline or the quest is
 * missing.
 */
#include "ui/Screens/LastLocation.h"

#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"

namespace UI::Screens {

void StartLastLocation() {
    if (!AppContext::Models || !AppContext::Definitions) return;
    const auto* questline = AppContext::Models->QuestsModelReadOnly().GetActualQuestline();
    if (questline == nullptr) return;
    // Passing true accepts the last quest of a finished questline.
    const auto* quest = questline->GetActualQuest(true);
    if (quest == nullptr) return;
    const auto& definition = AppContext::Definitions->GetQuestDefinition(quest->GetDefId());
    const auto& location = AppContext::Definitions->GetLocationDefinition(definition.LocationId);
    AppContext::StartGameLocation(location.Id, questline->GetDefId(), true);
}

}  // namespace UI::Screens
