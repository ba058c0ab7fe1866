/*
 * Shows a questline's title and description together with its current quest, which is looked up in
 * the quest model at opening. The quest found there drives the rest: the shared panel shows its
 * step, its location decides the travel button, and it is the one recorded as visited. A click
 * travels to that quest's location under this questline and closes the popup. Registering the type
 * also installs the function through which objective lines open this popup.
 */
#include "ui/Popups/Quests/QuestlinePopup.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/commands/quest/QuestCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Quests/QuestPopupViews.h"
#include "ui/Widgets/Quests/ObjectiveInfoBehaviour.h"

namespace UI::Popups {

void QuestlinePopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    _config = std::dynamic_pointer_cast<QuestlinePopupConfig>(base);
    if (!_config) _config = std::make_shared<QuestlinePopupConfig>();
    const auto* definitions = AppContext::Definitions.get();
    Models* models = AppContext::Models.get();
    // Unlike the single quest popup, this one needs the quest model as well, since the quest to
    // show comes from it and not from the record.
    if (definitions == nullptr || models == nullptr || !models->QuestsModel) return;
    _questlineDefinition = &definitions->GetQuestlineDefinition(_config->QuestlineId);
    if (TitleText) TitleText->text = _questlineDefinition->TitleText;
    if (QuestlineDescText) QuestlineDescText->text = _questlineDefinition->DescriptionText;
    if (QuestlineHeaderPanel) QuestlineHeaderPanel->SetActive(true);

    const auto* questline = models->QuestsModel->GetQuestline(_config->QuestlineId);
    const auto* quest = questline ? questline->GetActualQuest(true) : nullptr;
    // Null when the questline has no model or no current quest; the header is still shown, but
    // there is no travel and no visit.
    _questDefinition = quest ? &quest->GetDefinition() : nullptr;
    // Without a quest the panel is still updated, with id 0, and goes inactive if the model has no
    // active step for that id.
    const std::int32_t questId = _questDefinition ? _questDefinition->Id : 0;
    QuestPopupViews::ShowQuestPanel({QuestPanel.Get(), QuestTitleText.Get(), StepText.Get(), &Objectives}, questId);

    if (auto* button = GoToLocationButton.Get()) {
        // The null test must come first, because the location is read through the quest
        // definition.
        const bool travel = _questDefinition && QuestPopupViews::ShowsTravelButton(_questDefinition->LocationId);
        button->gameObject()->SetActive(travel);
        Utils::SceneObjectHelper::ClearOnClickListeners(button);
        if (travel) Utils::SceneObjectHelper::SetOnClickListener(button, [this] { GoToLocationButtonClicked(); });
    }
    // Skipped without a quest, so the placeholder id 0 is not recorded as visited.
    if (_questDefinition) Commands::Quest::QuestSeenCommand(questId, Model::Quests::QuestSeenData::State::Visited);
}

void QuestlinePopup::GoToLocationButtonClicked() {
    // Both pointers are set only by an opening that found its data; the travel call reads an id
    // from each.
    if (_questDefinition == nullptr || _questlineDefinition == nullptr) return;
    AppContext::StartGameLocation(_questDefinition->LocationId, _questlineDefinition->Id, true);
    ClosePopup();
}

// Drops the listener that captures this popup; Deinit calls this before it hides or destroys the
// copy.
void QuestlinePopup::OnDeinitialized() { Utils::SceneObjectHelper::ClearOnClickListeners(GoToLocationButton.Get()); }

void QuestlinePopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(QuestlinePopup, PopupBase, "UI.Popups.QuestlinePopup",
                                      field("TitleText", &QuestlinePopup::TitleText),
                                      field("QuestPanel", &QuestlinePopup::QuestPanel),
                                      field("QuestTitleText", &QuestlinePopup::QuestTitleText),
                                      field("StepText", &QuestlinePopup::StepText),
                                      field("Objectives", &QuestlinePopup::Objectives),
                                      field("QuestlineHeaderPanel", &QuestlinePopup::QuestlineHeaderPanel),
                                      field("QuestlineDescText", &QuestlinePopup::QuestlineDescText),
                                      field("GoToLocationButton", &QuestlinePopup::GoToLocationButton));
    // A static hook on the objective line widget, in place only once this registration has run. It
    // captures nothing and asks for a new copy on each call, so it depends on no particular popup
    // or scene.
    Widgets::Quests::ObjectiveInfoBehaviour::QuestlinePopupOpener = [](std::int32_t questlineId) {
        // Null when no manager is present or it holds no matching template; the lookup has logged
        // that, and nothing opens.
        if (auto* popup = PopupManager::GetPopup<QuestlinePopup>()) {
            auto config = std::make_shared<QuestlinePopupConfig>();
            config->QuestlineId = questlineId;
            popup->Init(config);
        }
    };
}

}  // namespace UI::Popups
