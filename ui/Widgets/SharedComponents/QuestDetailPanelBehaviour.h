#pragma once
// A quest's name, the text of its active step, its rewards and one line per objective.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "ui/Widgets/SharedComponents/QuestlineBackgroundPanelBehaviour.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {

class QuestDetailPanelBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> NameText;
    Engine::Handle<Engine::Text> DescText;
    Engine::Handle<Engine::GameObject> RewardContentHolder;
    Engine::TemplateRef RewardMaterialInfo;  // one reward row
    // The objective lines, in order (components implementing IObjectiveInfoRow).
    std::vector<Engine::Handle<Engine::Component>> ObjectiveInfos;
    Engine::Handle<QuestlineBackgroundPanelBehaviour> QuestlineBackgroundPanel;

    void Init(std::int32_t questId);
    void Deinit() {}

    static void RegisterType();
};

}  // namespace UI::SharedComponents
