#pragma once
// Switches a group of UI objects between named visual states: objects shown and hidden,
// controls made (not) interactable, graphics coloured.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {
class Graphic;
class Selectable;
}  // namespace Engine

namespace UI::Components {

class StateMachineComponent : public Engine::Component {
public:
    struct GraphicsColorizer {
        Engine::Color Color = Engine::Color::White();
        std::vector<Engine::Handle<Engine::Graphic>> GraphicsToColorize;
    };
    struct HierarchyState {
        std::string Name = "Default";
        std::vector<GraphicsColorizer> GraphicsToColorize;
        std::vector<Engine::Handle<Engine::GameObject>> ObjectsToEnable;
        std::vector<Engine::Handle<Engine::GameObject>> ObjectsToDisable;
        std::vector<Engine::Handle<Engine::Selectable>> SelectablesToEnable;
        std::vector<Engine::Handle<Engine::Selectable>> SelectablesToDisable;
        Engine::Color StateColor = Engine::Color::White();
        // The older single-colour form; converted to a colorizer when loaded.
        std::vector<Engine::Handle<Engine::Graphic>> ObjectsToColorize;
    };

    std::vector<HierarchyState> MainStates;

    void SetState(const std::string& stateName);
    void CheckAndSetState(const std::string& stateName) {
        if (stateName != _state) SetState(stateName);
    }
    const std::string& GetState() const { return _state; }
    bool IsStateActive(const std::string& value) const { return _state == value; }
    HierarchyState* FindState(const std::string& stateName);

    // Turns states that only have the old single-colour array into one colorizer.
    void ConvertOldStates();

    static void RegisterType();

protected:
    void Awake() override { ConvertOldStates(); }

private:
    void Apply(const HierarchyState& state, const std::string& stateName);
    std::string _state;
};

}  // namespace UI::Components
