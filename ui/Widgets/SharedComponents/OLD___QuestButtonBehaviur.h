#pragma once
// A quest button for the actual questline's actual quest, with the quest badge; it hides
// itself while there is no such quest and stays subscribed while hidden.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"

class Models;
namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace UI::SharedComponents {

class OLD___QuestButtonBehaviur : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> QuestIndicator;
    Engine::Handle<Engine::Button> Button;

    void Refresh();
    // The actual questline's actual quest when both are playable; 0 otherwise.
    static std::int32_t PlayableActualQuestId();

    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
    std::weak_ptr<::Models> _models;
};

}  // namespace UI::SharedComponents
