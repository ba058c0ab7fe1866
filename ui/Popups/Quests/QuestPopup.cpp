/*
 * Fills the popup of a single quest from the definitions, hands the step and objectives to the
 * shared quest panel code, and wires the travel button by the shared rule. The quest and questline
 * definitions found at opening are kept as pointers for the later click, which starts the location
 * and closes the popup. Without loaded definitions the opening stops early: nothing is filled in,
 * no visit is recorded and a click does nothing.
 */
#include "ui/Popups/Quests/QuestPopup.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/commands/quest/QuestCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/level/LevelDefinitions.h"
#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "ui/Popups/Quests/QuestPopupViews.h"
#include "ui/Widgets/Quests/ObjectiveInfoBehaviour.h"

namespace UI::Popups {

void QuestPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    _config = std::dynamic_pointer_cast<QuestPopupConfig>(base);
    // Keeps the record non-null for the code below; the quest id is then 0.
    if (!_config) _config = std::make_shared<QuestPopupConfig>();
    const auto* definitions = AppContext::Definitions.get();
    if (definitions == nullptr) return;
    const std::int32_t questId = _config->QuestId;
    // Points into the definitions, which own the object and must outlive the open popup.
    _questDefinition = &definitions->GetQuestDefinition(questId);
    // May be null, for a quest without a questline; the click handler allows for that.
    _questlineDefinition = definitions->GetQuestlineByQuestIdDefinition(questId);
    const auto& location = definitions->GetLocationDefinition(_questDefinition->LocationId);

    if (TitleText) TitleText->text = location.LocaName;
    if (LocationDescText) LocationDescText->text = location.DescriptionText;
    if (LocationSummaryPanel) LocationSummaryPanel->SetActive(true);
    QuestPopupViews::ShowQuestPanel({QuestPanel.Get(), QuestTitleText.Get(), StepText.Get(), &Objectives}, questId);

    if (auto* button = GoToLocationButton.Get()) {
        const bool travel = QuestPopupViews::ShowsTravelButton(location.Id);
        button->gameObject()->SetActive(travel);
        // The button's old listeners go even when it is hidden, so only a visible button can start
        // travel.
        Utils::SceneObjectHelper::ClearOnClickListeners(button);
        if (travel) Utils::SceneObjectHelper::SetOnClickListener(button, [this] { GoToLocationButtonClicked(); });
    }
    Commands::Quest::QuestSeenCommand(questId, Model::Quests::QuestSeenData::State::Visited);
}

void QuestPopup::GoToLocationButtonClicked() {
    if (_questDefinition == nullptr) return;
    // The questline id is -1 when the quest has no questline. The popup closes only after the
    // start call, since closing takes this copy down.
    AppContext::StartGameLocation(_questDefinition->LocationId, _questlineDefinition ? _questlineDefinition->Id : -1, true);
    ClosePopup();
}

void QuestPopup::OnDeinitialized() { Utils::SceneObjectHelper::ClearOnClickListeners(GoToLocationButton.Get()); }

void QuestPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(QuestPopup, PopupBase, "UI.Popups.QuestPopup", field("TitleText", &QuestPopup::TitleText),
                                      field("LocationSummaryPanel", &QuestPopup::LocationSummaryPanel),
                                      field("LocationDescText", &QuestPopup::LocationDescText),
                                      field("QuestPanel", &QuestPopup::QuestPanel),
                                      field("QuestTitleText", &QuestPopup::QuestTitleText), field("StepText", &QuestPopup::StepText),
                                      field("Objectives", &QuestPopup::Objectives),
                                      field("GoToLocationButton", &QuestPopup::GoToLocationButton));
}

}  // namespace UI::Popups
