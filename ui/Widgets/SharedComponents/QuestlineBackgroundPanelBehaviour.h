#pragma once
// The background of the quest panels, tinted with the questline's map colour.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Image;
}

namespace UI::SharedComponents {

class QuestlineBackgroundPanelBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> BgImage;

    // A questline without game data leaves the tint as it is.
    void Init(std::int32_t questlineId);

    static void RegisterType();
};

}  // namespace UI::SharedComponents
