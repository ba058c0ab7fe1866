#pragma once
// What the quest and questline popups share: the rule of their travel button and the quest
// panel (the quest's title, its active step and that step's objectives, each pinned to a
// static objective line; lines beyond the step's objectives are hidden).
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Engine {
class Text;
}
namespace Definition {
class Definitions;
}
namespace Model::Quests {
class IReadOnlyQuestsModel;
}
namespace Model::Levels {
class IReadOnlyLevelModel;
}
namespace UI::Widgets::Quests {
class ObjectiveInfoBehaviour;
}

namespace UI::Popups::QuestPopupViews {

// The travel button is shown when the location's first quest has a model that is not locked,
// and no level of that location is being played.
bool ShowsTravelButton(const Definition::Definitions& definitions, const Model::Quests::IReadOnlyQuestsModel& quests,
                       const Model::Levels::IReadOnlyLevelModel* currentLevel, std::int32_t locationId);
// The same over the running game; false without one.
bool ShowsTravelButton(std::int32_t locationId);

struct QuestPanel {
    Engine::GameObject* Panel = nullptr;
    Engine::Text* QuestTitleText = nullptr;
    Engine::Text* StepText = nullptr;
    const std::vector<Engine::Handle<Widgets::Quests::ObjectiveInfoBehaviour>>* Objectives = nullptr;
};

// Active exactly when the quest has an active step, then filled with it.
void ShowQuestPanel(const QuestPanel& panel, std::int32_t questId);

}  // namespace UI::Popups::QuestPopupViews
