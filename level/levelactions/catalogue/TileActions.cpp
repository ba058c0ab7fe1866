/*
 * Carries out scripted changes to the ground, loot and effects, mostly by issuing level commands
 * instead of editing the level model here. An Execute calls the base version first, then resolves
 * its handles and acts on what it finds. The two height actions share ChangeHeights and differ in
 * the function that turns a tile's current height into its new one. The digger holds on to the
 * tile's record, position and a handle, because the tile object may disappear halfway through its
 * steps.
 */
#include "level/levelactions/catalogue/TileActions.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/commands/level/LevelDataChangeTileHeightCommand.h"
#include "gamestate/commands/level/PlayerDigTileCommand.h"
#include "gamestate/commands/level/SpawnLootCommand.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/levelactions/catalogue/CatalogueSupport.h"

namespace Game::Level::LevelActions {

using Catalogue::ForEachPresent;
using Catalogue::LogMissing;

namespace {

// Null when the models, the levels model or the current level is missing, so callers need a single
// check.
const Model::Levels::IReadOnlyLevelModel* PlayedLevel() {
    const auto* models = AppContext::Models.get();
    return models && models->LevelsModel ? models->LevelsModel->GetCurrentLevel() : nullptr;
}

// Does nothing when there is no sound manager.
void PlayRaiseSound() {
    if (auto* sounds = AppContext::SoundManager.Get()) sounds->PlaySound(sounds->Sound_RaisePlatform, false);
}

// Ids and new heights of the named grid points' tiles, all read before anything changes.
template <class NewHeight>
void ChangeHeights(const LevelActionBase& action,
                   const std::vector<Engine::Handle<Components::LevelGridPointBehaviour>>& gridPoints,
                   NewHeight&& newHeight) {
    // Parallel lists: entry i of heights belongs to entry i of tileIds, so both must grow
    // together. Two grid points on one tile put its id in twice, each time computed from the same
    // unchanged height.
    std::vector<int> tileIds;
    std::vector<float> heights;
    const auto* level = PlayedLevel();
    ForEachPresent(action, gridPoints, "You have empty GridPoint in ", true,
                   [&](Components::LevelGridPointBehaviour& point) {
                       const int tileId = Utils::TilePos::GetTileIdFromPosition(point.transform()->position());
                       // Without a level the 0 is just a filler: the loop still visits the grid
                       // points, but the heights it collects are not sent.
                       const float current = level ? level->GetHeightByTileId(tileId) : 0.0f;
                       tileIds.push_back(tileId);
                       heights.push_back(newHeight(current));
                   });
    if (level == nullptr) {
        DebugLog::Log("DEBUG - LEVEL ACTION - " + action.ToString() + ": no level is being played", true);
    } else {
        // One command for all tiles, issued after the loop. Issuing it per point would let a
        // second point on the same tile read the raised height: adding 0.5 twice to 1 would give 2
        // instead of 1.5.
        Commands::Level::LevelDataChangeTileHeightCommand{tileIds, heights};
    }
    PlayRaiseSound();
}

}  // namespace

void LevelData::LevelActionLevelDataTileHeightAdd::Execute() {
    LevelActionBase::Execute();
    ChangeHeights(*this, GridPoints, [this](float current) {
        // The casts give std::max and std::min two floats, as they deduce one type for both
        // arguments. The lower limit is applied first, then the upper.
        const float raised = std::max(current + AddToHeight, static_cast<float>(Constants::MINIMUM_TILE_HEIGHT));
        return std::min(raised, static_cast<float>(Constants::MAXIMUM_TILE_HEIGHT));
    });
}

void LevelData::LevelActionLevelDataTileHeightSet::Execute() {
    LevelActionBase::Execute();
    ChangeHeights(*this, GridPoints, [this](float) { return NewHeight; });
}

void Tiles::LevelActionTileDigger::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Tiles, "You have empty Tile in ", true, [this](Components::LevelTileBehaviour& tile) {
        // The record outlives the tile's object, which finishing it may remove.
        const std::shared_ptr<ContentTile> content = tile.Content;
        // A tile whose record is already marked as removed is skipped whole: no dig, no progress
        // and no loot.
        if (content->IsRemoved) return;
        // Taken before the dig command, which may remove the tile object and leave the plain
        // reference dangling.
        Engine::Handle<Components::LevelTileBehaviour> alive(&tile);
        const Engine::Vector3 position = tile.transform()->position();
        // The world's x and z become the grid's x and y. Halves round to the even neighbour, so
        // 2.5 gives 2 and 3.5 gives 4.
        const int x = static_cast<int>(Engine::Mathf::RoundHalfEven(position.x));
        const int y = static_cast<int>(Engine::Mathf::RoundHalfEven(position.z));
        Commands::Level::PlayerDigTileCommand{x, y, *content, tile.GetEnergy(), IsWithLoot};
        if (alive) tile.SetDiggingProgress(1.0f, !IsInstant);
        // Reads just the copied position and the held record, so it does not need the tile object
        // any more. It runs whatever IsWithLoot says; that flag goes to the dig command alone.
        Commands::Level::SpawnLootCommand{position, content->LootAreaId, content->ChestId, content->LootMaterials};
    });
}

void Loot::LevelActionSpawnLoot::Execute() {
    LevelActionBase::Execute();
    // An empty list passes 0 as the area id.
    const int lootAreaId = LootAreaIds.empty() ? 0 : LootAreaIds.front();
    // Markers cannot fly from nowhere: without a target they start at this action's object.
    const Engine::Transform* from = TargetPosition.Get();
    const Engine::Vector3 position = from ? from->position() : transform()->position();
    // The optional is filled even when LootMaterials is empty, so the command gets an empty list
    // and not an absent one.
    Commands::Level::SpawnLootCommand{position, lootAreaId, ChestId,
                                      std::optional<std::vector<Definition::MaterialPair>>(LootMaterials)};
}

void Effects::LevelActionSpawnEffect::Execute() {
    LevelActionBase::Execute();
    const Engine::Transform* target = TargetPosition.Get();
    // Both references are required. The one message covers either being absent, so it does not
    // tell which.
    if (!EffectPrefab || target == nullptr) {
        LogMissing(*this, "You have empty EffectPrefab or TargetPosition in ");
        return;
    }
    Engine::Instantiate(EffectPrefab, transform()->parent(), target->position());
}

// The strings are written by hand beside the member pointers, so a field added to the class needs
// its own entry here to be registered.
void Effects::LevelActionSpawnEffect::RegisterType() {
    CATALOGUE_ACTION(Effects, LevelActionSpawnEffect, field("EffectPrefab", &Effects::LevelActionSpawnEffect::EffectPrefab),
                     field("TargetPosition", &Effects::LevelActionSpawnEffect::TargetPosition));
}

void LevelData::LevelActionLevelDataTileHeightAdd::RegisterType() {
    CATALOGUE_ACTION(LevelData, LevelActionLevelDataTileHeightAdd,
                     field("GridPoints", &LevelData::LevelActionLevelDataTileHeightAdd::GridPoints),
                     field("AddToHeight", &LevelData::LevelActionLevelDataTileHeightAdd::AddToHeight));
}

void LevelData::LevelActionLevelDataTileHeightSet::RegisterType() {
    CATALOGUE_ACTION(LevelData, LevelActionLevelDataTileHeightSet,
                     field("GridPoints", &LevelData::LevelActionLevelDataTileHeightSet::GridPoints),
                     field("NewHeight", &LevelData::LevelActionLevelDataTileHeightSet::NewHeight));
}

void Loot::LevelActionSpawnLoot::RegisterType() {
    CATALOGUE_ACTION(Loot, LevelActionSpawnLoot, field("TargetPosition", &Loot::LevelActionSpawnLoot::TargetPosition),
                     field("LootAreaIds", &Loot::LevelActionSpawnLoot::LootAreaIds),
                     field("LootMaterials", &Loot::LevelActionSpawnLoot::LootMaterials),
                     field("ChestId", &Loot::LevelActionSpawnLoot::ChestId));
}

void Tiles::LevelActionTileDigger::RegisterType() {
    CATALOGUE_ACTION(Tiles, LevelActionTileDigger, field("Tiles", &Tiles::LevelActionTileDigger::Tiles),
                     field("IsInstant", &Tiles::LevelActionTileDigger::IsInstant),
                     field("IsWithLoot", &Tiles::LevelActionTileDigger::IsWithLoot));
}

}  // namespace Game::Level::LevelActions
