/*
 * Opens popups for what is being played when the quest button is clicked. Start installs the
 * handler; OnQuestButton looks up the location's quest and the actual daily puzzle, and for each
 * one found it gets the matching popup, puts the id in a new config and passes that to Init.
 * Nothing is cached, so each click reflects the models at that moment.
 */
#include "ui/Widgets/Hud/QuestButtonBehaviour.h"

#include <memory>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/level/LevelDefinitions.h"
#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Quests/DailyPuzzleChallangePopup.h"
#include "ui/Popups/Quests/QuestPopup.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Widgets::Hud {

void QuestButtonBehaviour::Start() {
    Utils::SceneObjectHelper::SetOnClickListener(QuestButton.Get(), [] { OnQuestButton(); });
}

void QuestButtonBehaviour::OnQuestButton() {
    const auto* definitions = GameDefinitions();
    if (definitions == nullptr) return;
    // Without a location, a quest for it or a popup to show it in, this half is skipped and the
    // puzzle is still tried.
    if (const auto* location = CurrentLocation())
        if (const auto* quest = definitions->GetQuestDefinitionByLocationId(location->Id))
            if (auto* popup = Popups::PopupManager::GetPopup<Popups::QuestPopup>()) {
                auto config = std::make_shared<Popups::QuestPopupConfig>();
                config->QuestId = quest->Id;
                popup->Init(config);
            }
    // Independent of the quest: when both exist, both popups are initialised, the puzzle's second.
    if (Models* models = GameModels(); models && models->PuzzleChallangeModels)
        if (const auto* challange = models->PuzzleChallangeModels->GetActualPuzzleChallange())
            if (auto* popup = Popups::PopupManager::GetPopup<Popups::DailyPuzzleChallangePopup>()) {
                auto config = std::make_shared<Popups::DailyPuzzleChallangePopupConfig>();
                config->DailyPuzzleChallangeId = challange->GetId();
                popup->Init(config);
            }
}

void QuestButtonBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(QuestButtonBehaviour, "UI.Widgets.Hud.QuestButtonBehaviour",
                              field("QuestButton", &QuestButtonBehaviour::QuestButton));
}

}  // namespace UI::Widgets::Hud
