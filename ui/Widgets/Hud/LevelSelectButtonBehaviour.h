#pragma once
// A button that starts the level it names.
#include <string>

#include "engine/Component.h"

namespace UI::Widgets::Hud {

class LevelSelectButtonBehaviour : public Engine::Component {
public:
    std::string LevelName;

    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace UI::Widgets::Hud
