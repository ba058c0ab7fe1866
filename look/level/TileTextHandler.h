#pragma once
// The digits over a diggable tile (its energy): one child object per character, at most 10.
// Headless there is nothing to draw; the objects and their scale are the display.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Game::Level::Components {

class TileTextHandler : public Engine::Component {
public:
    static void RegisterType();

    std::string CurrentNumber;
    float TextScale = 1.0f;
    // Local distance between two digits.
    float CharacterSpacing = 0.3f;

    // One digit object per character of CurrentNumber (up to 10).
    void InitHandler();
    // Names and places the digit objects after CurrentNumber.
    void FillCharacters();
    void SetScale();
    void SetScalePerc(float scalePerc);

    const std::vector<Engine::Handle<Engine::GameObject>>& Characters() const { return _characters; }

private:
    std::vector<Engine::Handle<Engine::GameObject>> _characters;
};

}  // namespace Game::Level::Components
