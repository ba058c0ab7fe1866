#pragma once
// One quest: its location's name and summary, its current step and a button that travels to
// its location. Each opening records the quest as visited.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Definition::Quest {
class QuestDefinition;
class QuestlineDefinition;
}  // namespace Definition::Quest
namespace UI::Widgets::Quests {
class ObjectiveInfoBehaviour;
}

namespace UI::Popups {

class QuestPopupConfig : public PopupConfig {
public:
    std::int32_t QuestId = 0;
};

class QuestPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> TitleText;
    Engine::Handle<Engine::GameObject> LocationSummaryPanel;
    Engine::Handle<Engine::Text> LocationDescText;
    Engine::Handle<Engine::GameObject> QuestPanel;
    Engine::Handle<Engine::Text> QuestTitleText;
    Engine::Handle<Engine::Text> StepText;
    std::vector<Engine::Handle<Widgets::Quests::ObjectiveInfoBehaviour>> Objectives;
    Engine::Handle<Engine::Button> GoToLocationButton;

    void GoToLocationButtonClicked();

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    std::shared_ptr<QuestPopupConfig> _config;
    const Definition::Quest::QuestDefinition* _questDefinition = nullptr;
    const Definition::Quest::QuestlineDefinition* _questlineDefinition = nullptr;
};

}  // namespace UI::Popups
