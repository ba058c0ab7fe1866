#include "ui/Widgets/Hud/QuestButtonBehaviour.h"

#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/level/LevelDefinitions.h"
#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Widgets::Hud {

void QuestButtonBehaviour::Start() {
    Utils::SceneObjectHelper::SetOnClickListener(QuestButton.Get(), [] { OnQuestButton(); });
}

void QuestButtonBehaviour::OnQuestButton() {
    const auto* definitions = GameDefinitions();
    if (definitions == nullptr) return;
    if (const auto* location = CurrentLocation())
        if (const auto* quest = definitions->GetQuestDefinitionByLocationId(location->Id))
            DebugLog::Log("DEBUG - UI - quest popup: quest " + std::to_string(quest->Id));
    if (Models* models = GameModels(); models && models->PuzzleChallangeModels)
        if (const auto* challange = models->PuzzleChallangeModels->GetActualPuzzleChallange())
            DebugLog::Log("DEBUG - UI - daily puzzle popup: " + std::to_string(challange->GetId()));
}

void QuestButtonBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(QuestButtonBehaviour, "UI.Widgets.Hud.QuestButtonBehaviour",
                              field("QuestButton", &QuestButtonBehaviour::QuestButton));
}

}  // namespace UI::Widgets::Hud
