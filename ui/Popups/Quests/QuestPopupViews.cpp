/*
 * Holds the travel button rule and the quest panel filling used by both quest popups. The short
 * form of the rule gathers definitions, quest model and current level from the running game and
 * passes them to the full form, which reads no global state. The panel filling takes plain
 * pointers, skips missing widgets, and combines the active step from the model with texts and
 * objective ids from the definitions.
 */
#include "ui/Popups/Quests/QuestPopupViews.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/level/LevelDefinitions.h"
#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "gamestate/models/Models.h"
#include "ui/Widgets/Quests/ObjectiveInfoBehaviour.h"

namespace UI::Popups::QuestPopupViews {

bool ShowsTravelButton(const Definition::Definitions& definitions, const Model::Quests::IReadOnlyQuestsModel& quests,
                       const Model::Levels::IReadOnlyLevelModel* currentLevel, std::int32_t locationId) {
    const auto* first = definitions.GetQuestDefinitionByLocationId(locationId);
    const auto* model = first ? quests.GetQuestModel(first->Id) : nullptr;
    // A location without any quest ends here too, because its model pointer is null.
    if (model == nullptr || model->GetStatus() == QuestStatusState::LOCKED) return false;
    // Outside a level there is nothing to compare, so an unlocked location can be travelled to.
    if (currentLevel == nullptr) return true;
    const auto* location = definitions.LocationTable().Find(locationId);
    if (location == nullptr) return true;
    const auto& levels = location->Levels;
    // With levels "a" and "b", playing "b" finds a match and gives false; playing "c" reaches the
    // end and gives true.
    return std::find(levels.begin(), levels.end(), currentLevel->GetLevelName()) == levels.end();
}

bool ShowsTravelButton(std::int32_t locationId) {
    Models* models = AppContext::Models.get();
    const auto* definitions = AppContext::Definitions.get();
    if (models == nullptr || definitions == nullptr || !models->QuestsModel) return false;
    const auto* level = models->LevelsModel ? models->LevelsModel->GetCurrentLevel() : nullptr;
    return ShowsTravelButton(*definitions, *models->QuestsModel, level, locationId);
}

void ShowQuestPanel(const QuestPanel& panel, std::int32_t questId) {
    Models* models = AppContext::Models.get();
    const auto* definitions = AppContext::Definitions.get();
    const auto* step = models && models->QuestsModel ? models->QuestsModel->GetActualQuestStepByQuestId(questId) : nullptr;
    if (panel.Panel != nullptr) panel.Panel->SetActive(step != nullptr);
    if (step == nullptr || definitions == nullptr) return;
    if (const auto* quest = definitions->QuestTable().Find(questId); quest && panel.QuestTitleText)
        panel.QuestTitleText->text = quest->TitleText;
    const auto* stepDefinition = definitions->QuestStepTable().Find(step->GetDefId());
    if (panel.StepText) panel.StepText->text = stepDefinition ? stepDefinition->StepText : std::string();
    if (panel.Objectives == nullptr) return;
    // A named empty list that ids can refer to when the step has no definition; every objective
    // line is then hidden.
    const std::vector<std::int32_t> none;
    const auto& ids = stepDefinition ? stepDefinition->QuestStepObjectiveIds : none;
    for (std::size_t i = 0; i < panel.Objectives->size(); ++i) {
        auto* line = (*panel.Objectives)[i].Get();
        if (line == nullptr) continue;
        if (i < ids.size()) {
            line->SetObjectiveId(ids[i]);
        } else {
            // Resets the line's id to -1 before hiding it, so it does not stay pinned to an
            // earlier objective.
            line->SetObjectiveId(-1);
            line->Hide(true);
        }
    }
}

}  // namespace UI::Popups::QuestPopupViews
