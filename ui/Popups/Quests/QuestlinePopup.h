#pragma once
// A questline: its title and header, its actual quest (the last one once all are finished) with
// that quest's step and the same travel button as the quest popup. Each opening records the
// quest as visited.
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

class QuestlinePopupConfig : public PopupConfig {
public:
    std::int32_t QuestlineId = 0;
};

class QuestlinePopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> TitleText;
    Engine::Handle<Engine::GameObject> QuestPanel;
    Engine::Handle<Engine::Text> QuestTitleText;
    Engine::Handle<Engine::Text> StepText;
    std::vector<Engine::Handle<Widgets::Quests::ObjectiveInfoBehaviour>> Objectives;
    Engine::Handle<Engine::GameObject> QuestlineHeaderPanel;
    Engine::Handle<Engine::Text> QuestlineDescText;
    Engine::Handle<Engine::Button> GoToLocationButton;

    void GoToLocationButtonClicked();
    const Definition::Quest::QuestDefinition* ShownQuest() const { return _questDefinition; }

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    std::shared_ptr<QuestlinePopupConfig> _config;
    const Definition::Quest::QuestlineDefinition* _questlineDefinition = nullptr;
    const Definition::Quest::QuestDefinition* _questDefinition = nullptr;
};

}  // namespace UI::Popups
