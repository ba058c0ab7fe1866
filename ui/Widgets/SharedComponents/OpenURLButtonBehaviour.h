#pragma once
// A button that opens a web address in the system's browser.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Button;
}

namespace UI::SharedComponents {

class OpenURLButtonBehaviour : public Engine::Component {
public:
    std::string Url;

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Button> _button;
};

}  // namespace UI::SharedComponents
