#pragma once
// The one-shot level actions on the ground and what appears on it: tile heights, the tile
// digger, scripted loot and spawned effects.
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace Game::Level::Components {
class LevelGridPointBehaviour;
class LevelTileBehaviour;
}  // namespace Game::Level::Components

namespace Game::Level::LevelActions {

namespace LevelData {
// Every current height is read before any changes, so two grid points on one tile change it
// by one step. The raise sound plays in every case.
class LevelActionLevelDataTileHeightAdd : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelGridPointBehaviour>> GridPoints;
    // Added to the tile's height, the result kept within the tile height limits.
    float AddToHeight = 0.0f;
    void Execute() override;
};

class LevelActionLevelDataTileHeightSet : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelGridPointBehaviour>> GridPoints;
    // Written as given, outside the limits too.
    float NewHeight = 0.0f;
    void Execute() override;
};
}  // namespace LevelData

namespace Tiles {
// Digs the tiles as the player's dig would, finishes them at once and grants their loot.
class LevelActionTileDigger : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelTileBehaviour>> Tiles;
    // No dig dust.
    bool IsInstant = false;
    // The tile's energy also becomes experience and is taken from the player's energy.
    bool IsWithLoot = false;
    void Execute() override;
};
}  // namespace Tiles

namespace Loot {
// Grants a loot area (the first listed, if any), extra materials and a chest, the markers
// flying from the target; without a target they fly from this action's object.
class LevelActionSpawnLoot : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Engine::Transform> TargetPosition;
    std::vector<std::int32_t> LootAreaIds;
    std::vector<Definition::MaterialPair> LootMaterials;
    std::int32_t ChestId = 0;
    void Execute() override;
};
}  // namespace Loot

namespace Effects {
// A copy of the effect template beside this action (under the same parent) at the target;
// the effect runs and ends by itself.
class LevelActionSpawnEffect : public LevelActionBase {
public:
    static void RegisterType();

    Engine::TemplateRef EffectPrefab;
    Engine::Handle<Engine::Transform> TargetPosition;
    void Execute() override;
};
}  // namespace Effects

}  // namespace Game::Level::LevelActions
