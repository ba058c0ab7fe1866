#pragma once
// The HUD widgets' view of the game state: the models and definitions when the game has
// them, and the location of the level being played.
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"

namespace UI::Widgets::Hud {

inline Models* GameModels() { return AppContext::Models.get(); }
inline const Definition::Definitions* GameDefinitions() { return AppContext::Definitions.get(); }

inline Model::Player::PlayerModel* GamePlayer() {
    Models* models = GameModels();
    return models ? models->PlayerModel.get() : nullptr;
}

inline Model::Camp::CampModel* GameCamp() {
    Models* models = GameModels();
    return models ? models->CampModel.get() : nullptr;
}

// The level being played; null outside a level.
inline const Model::Levels::IReadOnlyLevelModel* CurrentLevel() {
    Models* models = GameModels();
    return models && models->LevelsModel ? models->LevelsModel->GetCurrentLevel() : nullptr;
}

// The location whose levels include the level being played; null outside a level or when no
// location lists it.
inline const Definition::Level::LocationDefinition* CurrentLocation() {
    const auto* level = CurrentLevel();
    const auto* definitions = GameDefinitions();
    return level && definitions ? definitions->GetLocationDefinitionByLevelName(level->GetLevelName()) : nullptr;
}

}  // namespace UI::Widgets::Hud
