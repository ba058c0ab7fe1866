/*
 * Connects several HUD widgets to the current level and location. The location label and the panel
 * state are read once on each enable, while the quest and level-select buttons get their click
 * handlers in Start and do their work at click time.
 */
#include "ui/Widgets/Hud/LevelInfoWidgets.h"

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/level/LevelDefinitions.h"
#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "ui/Components/StateMachineComponent.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Widgets::Hud {

void LocationNameBehaviour::OnEnable() {
    if (!LocationNameText) return;
    if (CurrentLevel() == nullptr) {
        LocationNameText->text = "Camp";
        return;
    }
    // A level can be current while no location is found; the label is then blanked so that an
    // earlier name does not stay on screen.
    const auto* location = CurrentLocation();
    LocationNameText->text = location ? location->LocaName : std::string();
}

void QuestButtonBehaviour::Start() {
    Utils::SceneObjectHelper::SetOnClickListener(QuestButton.Get(), [] { OnQuestButton(); });
}

void QuestButtonBehaviour::OnQuestButton() {
    const auto* definitions = GameDefinitions();
    if (definitions == nullptr) return;
    if (const auto* location = CurrentLocation())
        if (const auto* quest = definitions->GetQuestDefinitionByLocationId(location->Id))
            DebugLog::Log("DEBUG - UI - quest popup: quest " + std::to_string(quest->Id));
    // Runs whether or not a quest was found above, so one click can log both a quest and a daily
    // puzzle.
    if (Models* models = GameModels(); models && models->PuzzleChallangeModels)
        if (const auto* challange = models->PuzzleChallangeModels->GetActualPuzzleChallange())
            DebugLog::Log("DEBUG - UI - daily puzzle popup: " + std::to_string(challange->GetId()));
}

void LevelSelectButtonBehaviour::Start() {
    Utils::SceneObjectHelper::SetOnClickListener(gameObject()->GetComponent<Engine::Button>(),
                                                 [this] { AppContext::StartGameLevel(LevelName, true, -1); });
}

void LevelSelectButtonBehaviour::OnDestroy() {
    // The click handler captures this, so it must not outlive the component.
    Utils::SceneObjectHelper::ClearOnClickListeners(gameObject()->GetComponent<Engine::Button>());
}

void InfoPanelsBehaviour::OnEnable() {
    if (StateMachine) StateMachine->SetState(CurrentLevel() != nullptr ? StateLevel : StateCamp);
}

}  // namespace UI::Widgets::Hud
