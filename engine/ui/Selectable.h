#pragma once
// UI controls the player can operate: buttons and toggles. Only their state and events live
// here; pointer routing raises the events.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Engine {

class Selectable : public Component {
public:
    bool interactable = true;

protected:
    Selectable() = default;
};

class Button final : public Selectable {
public:
    // Add returns the token that removes one listener; Clear removes them all.
    Event<> onClick;

    std::string TypeName() const override { return "Button"; }
};

class Toggle final : public Selectable {
public:
    // Raised with the new value whenever isOn changes through SetIsOn.
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the value changes; setting the same value raises nothing.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { _isOn = value; }

    std::string TypeName() const override { return "Toggle"; }

private:
    friend void RegisterUiComponentTypes();
    bool _isOn = true;
};

}  // namespace Engine
