#pragma once
// One page of speech, shared by NPC states, speech actions, the speech popup and bubbles.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "gamestate/commands/level/LevelActionBase.h"

namespace Game::Level::Components {

enum class HorizontalSide : std::int32_t { Left = 0, Right = 1 };

struct TextDataMaterialPair {
    static void RegisterType();

    std::int32_t MaterialId = 0;
    std::optional<std::string> Text;
};

struct TextData {
    static void RegisterType();

    std::int32_t NpcId = 0;
    std::optional<std::string> Text;
    std::int32_t LocalizationId = 0;
    HorizontalSide Side = HorizontalSide::Left;
    Engine::Handle<Engine::Transform> FocusOn;
    LevelActions::LevelActionList Actions;
    std::vector<TextDataMaterialPair> Materials;

    // The localised text when the page names one, else its own text.
    std::string GetFinalText() const;
};

}  // namespace Game::Level::Components
