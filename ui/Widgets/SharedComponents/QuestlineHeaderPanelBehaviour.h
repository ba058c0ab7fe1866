#pragma once
// The header of the questline popup: the questline's description, picture and tint.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/Widgets/SharedComponents/QuestlineBackgroundPanelBehaviour.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {

class QuestlineHeaderPanelBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> DescriptionText;
    Engine::Handle<Engine::Image> Image;
    Engine::Handle<QuestlineBackgroundPanelBehaviour> QuestlineBackgroundPanel;

    void Init(std::int32_t questlineId);
    void Deinit() {}

    static void RegisterType();
};

}  // namespace UI::SharedComponents
