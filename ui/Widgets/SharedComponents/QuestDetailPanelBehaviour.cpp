/*
 * Fills the panel from two sources: the quest definition gives title and rewards, while the
 * player's quest model tells which step is active and so which text and objectives to show. Reward
 * rows are created from a template on each Init, but the objective rows are a fixed list that is
 * reused. The tint is passed on to the background panel, by questline id. Progress is not followed
 * here; the panel shows the step that was active when Init ran.
 */
#include "ui/Widgets/SharedComponents/QuestDetailPanelBehaviour.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Widgets/Hud/HudModels.h"
#include "ui/Widgets/SharedComponents/IObjectiveInfoRow.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::SharedComponents {

void QuestDetailPanelBehaviour::Init(std::int32_t questId) {
    Models* models = Widgets::Hud::GameModels();
    const auto* definitions = Widgets::Hud::GameDefinitions();
    if (models == nullptr || definitions == nullptr || !models->QuestsModel) return;
    const auto& quest = definitions->GetQuestDefinition(questId);
    const auto* model = models->QuestsModel->GetQuestModel(questId);
    const auto* step = model ? model->GetActiveStep() : nullptr;
    // A quest without a model ends here as well as one without an active step. Nothing has been
    // written yet, so the panel keeps its earlier content.
    if (step == nullptr) {
        DebugLog::Log("Quest detail panel: quest " + std::to_string(questId) + " has no active step", true);
        return;
    }
    const auto& stepDefinition = definitions->GetQuestStepDefinition(step->GetDefId());

    if (auto* text = NameText.Get()) text->text = quest.TitleText;
    if (auto* text = DescText.Get()) text->text = stepDefinition.StepText;

    if (auto* holder = RewardContentHolder.Get()) {
        // Clears the rewards of the quest shown before, which would otherwise stay above the new
        // ones.
        Utils::SceneObjectHelper::DestroyChildren(holder->transform());
        for (const auto& reward : quest.Rewards) {
            Engine::GameObject* row =
                RewardMaterialInfo.Empty() ? nullptr : Engine::Instantiate(RewardMaterialInfo, holder->transform());
            if (auto* info = row ? row->GetComponent<MaterialInfoBehaviour>() : nullptr)
                info->Init(reward.Id, std::to_string(reward.Amount), "");
        }
    }

    const auto& objectives = stepDefinition.QuestStepObjectiveIds;
    // Rows and objectives are paired by index. With 3 rows and 2 objectives, rows 0 and 1 get an
    // id and row 2 is hidden. The loop runs over the rows, so surplus ones left from an earlier
    // quest are hidden too.
    for (std::size_t i = 0; i < ObjectiveInfos.size(); ++i) {
        Engine::Component* row = ObjectiveInfos[i].Get();
        if (row == nullptr) continue;
        // The handles hold plain components, so the row interface has to be found at run time.
        auto* line = dynamic_cast<IObjectiveInfoRow*>(row);
        const bool used = i < objectives.size();
        if (line != nullptr) {
            if (used) line->SetObjectiveId(objectives[i]);
            else line->Hide(true);
        } else {
            // A component without the interface cannot take an objective id; its object is only
            // shown or hidden.
            row->gameObject()->SetActive(used);
        }
    }

    // A quest that belongs to no questline leaves the background as it is.
    if (auto* background = QuestlineBackgroundPanel.Get())
        if (const auto* questline = definitions->GetQuestlineByQuestIdDefinition(questId)) background->Init(questline->Id);
}

void QuestDetailPanelBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(QuestDetailPanelBehaviour, "UI.SharedComponents.QuestDetailPanelBehaviour",
                              field("NameText", &QuestDetailPanelBehaviour::NameText),
                              field("DescText", &QuestDetailPanelBehaviour::DescText),
                              field("RewardContentHolder", &QuestDetailPanelBehaviour::RewardContentHolder),
                              field("RewardMaterialInfo", &QuestDetailPanelBehaviour::RewardMaterialInfo),
                              field("ObjectiveInfos", &QuestDetailPanelBehaviour::ObjectiveInfos),
                              field("QuestlineBackgroundPanel", &QuestDetailPanelBehaviour::QuestlineBackgroundPanel));
}

}  // namespace UI::SharedComponents
