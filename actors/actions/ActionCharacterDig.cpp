/*
 * Runs one dig from the energy check to the chest popups. Execute either completes at once, when
 * the tile is gone or the energy is short, or issues the dig and loot commands and starts the
 * animation; Update then advances the tile until it calls Complete. _executionSuccessful tells
 * Complete which way it was reached, so only a dig that really started finishes the tile and looks
 * for chests. The tile is fetched from its handle at each step, because it may be gone by then.
 */
#include "actors/actions/ActionCharacterDig.h"

#include <optional>
#include <vector>

#include "actors/ActorsUi.h"
#include "actors/actions/ActionQueue.h"
#include "actors/actions/ActionSupport.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/commands/level/PlayerDigTileCommand.h"
#include "gamestate/commands/level/SpawnLootCommand.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/player/IReadOnlyPlayerModel.h"
#include "level/components/LevelTileBehaviour.h"
#include "actors/actions/TileText.h"
#include "frame/services/ServiceTable.h"

namespace Game::Level::Actors::Actions {

// Only the head of the queue counts, and only once it has been executed; a dig waiting further
// back does not.
bool ActionQueueBase::IsActorDigging() const {
    return !_actionQueue.empty() && dynamic_cast<ActionCharacterDig*>(_actionQueue.front().get()) != nullptr &&
           _actionQueue.front()->IsRunning();
}

ActionCharacterDig::ActionCharacterDig(int x, int y, float timeToDig, IActionable* actionableObject,
                                       Components::LevelTileBehaviour* levelTile)
    : _x(x), _y(y), _actionableObject(actionableObject), _levelTile(levelTile) {
    // The dig and loot commands run at the start, so dropping the action halfway would leave the
    // tile unfinished after its loot was given.
    _canBeCancelledWhenInProgress = false;
    _energy = levelTile ? levelTile->GetEnergy() : 0;
    const bool hammer = levelTile && levelTile->DigType == Components::DigType::Hammer;
    _digAnimation = hammer ? Constants::PLAYER_ANIMATION_DIG_HAMMER : Constants::PLAYER_ANIMATION_DIG;
    _timeBeforeDig = hammer ? Constants::PLAYER_ANIMATION_DIG_HAMMER_DELAY : 0.0f;
    // The total includes the delay: 0.5 seconds before a dig of 2 seconds makes 2.5.
    _timeToDigOrigin = _timeBeforeDig + timeToDig;
}

void ActionCharacterDig::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionDig - Start " + TileText(_x, _y), false);
    isRunning = true;
    Components::LevelTileBehaviour* tile = _levelTile.Get();
    // A tile already going (tapped twice): nothing spent, nothing given.
    if (!tile || tile->GetIsDestroying()) {
        // _executionSuccessful is still false here, so Complete does nothing but notify the queue.
        Complete();
        return;
    }
    auto* player = PlayerModel();
    // Energy exactly equal to the cost is enough.
    if (!player || player->GetEnergy() < static_cast<double>(_energy)) {
        _executionSuccessful = false;
        Complete();  // the queue moves on first
        // The queue may have dropped this action during Complete, so no member is touched from
        // here on.
        Service<IActorsUi>().OpenOutOfEnergyPopup();
        return;
    }
    _executionSuccessful = true;
    ContentTile& content = *tile->Content;
    Commands::Level::PlayerDigTileCommand(_x, _y, content, tile->GetEnergy(), true);

    // The dig command turned the energy into experience already; the loot adds it once more.
    std::vector<Definition::MaterialPair> loot = content.LootMaterials.value_or(std::vector<Definition::MaterialPair>{});
    // The list is a copy, so the added pair does not reach the tile's own content.
    loot.emplace_back(1, tile->GetEnergy());
    Engine::Transform* character = _actionableObject->GetTransform();
    Commands::Level::SpawnLootCommand(character->position(), content.LootAreaId, content.ChestId, loot);

    const Engine::Vector3 p = character->position();
    // The direction runs from the character to the tile: standing at 4, 7 and digging 5, 7 gives
    // 1, 0.
    RotateActionableObject(character, static_cast<float>(_x) - p.x, static_cast<float>(_y) - p.z);
    _actionableObject->PlayAnimation(_digAnimation);
    if (Sounds::SoundManager* sounds = AppContext::SoundManager.Get()) sounds->PlaySound(sounds->Sound_Dig, false);
}

void ActionCharacterDig::Update() {
    _timeToDig += Engine::Time::deltaTime;
    // The delay is taken off both sides, so progress stays negative until it has passed. With a
    // delay of 0.5 and a total of 2.5, 0.3 seconds gives -0.1, 1.5 seconds gives 0.5 and 2.5
    // seconds gives 1.
    const float progress = (_timeToDig - _timeBeforeDig) / (_timeToDigOrigin - _timeBeforeDig);
    if (progress >= 1.0f) {
        Complete();
        return;
    }
    if (progress >= 0.0f) {
        if (auto* tile = _levelTile.Get()) tile->SetDiggingProgress(progress, true);
    }
}

void ActionCharacterDig::Complete() {
    if (_executionSuccessful) {
        // Update leaves for Complete without setting the last step, so the tile gets its full
        // progress here.
        if (auto* tile = _levelTile.Get()) tile->SetDiggingProgress(1.0f, true);
        DebugLog::Log("DEBUG - ACTION - ActionDig - Complete " + TileText(_x, _y), false);
        _actionableObject->PlayAnimation(Constants::PLAYER_ANIMATION_IDLE);
        CheckAndOpenChestFoundPopup();
    }
    // Comes last because the queue may drop this action during the call.
    ActionBase::Complete();
}

// Looks in three places, the loot area, the loot materials and the tile's own chest, so one tile
// can open several popups. The flag is true for a chest picked at random and false for the tile's
// own.
void ActionCharacterDig::CheckAndOpenChestFoundPopup() {
    const auto* definitions = AppContext::Definitions.get();
    Components::LevelTileBehaviour* tile = _levelTile.Get();
    if (!definitions || !tile) return;
    const ContentTile& content = *tile->Content;
    if (content.LootAreaId > 0) {
        const std::int32_t chestMaterial = definitions->GetCampChestMaterialIdInLootArea(content.LootAreaId);
        if (chestMaterial > 0) {
            const auto* chest = definitions->GetRandomChestDefinition(chestMaterial);
            if (!chest) return;
            Service<IActorsUi>().OpenChestFoundPopup(*chest, true);
        }
    }
    if (content.LootMaterials) {
        for (const auto& pair : *content.LootMaterials) {
            const std::int32_t chestMaterial = definitions->GetCampChestMaterialIdInLootMaterial(pair.Id);
            // An ordinary material is skipped and the search goes on.
            if (chestMaterial <= 0) continue;
            const auto* chest = definitions->GetRandomChestDefinition(chestMaterial);
            if (!chest) return;
            Service<IActorsUi>().OpenChestFoundPopup(*chest, true);
        }
    }
    if (content.ChestId > 0) {
        if (const auto* chest = definitions->ChestTable().Find(content.ChestId))
            Service<IActorsUi>().OpenChestFoundPopup(*chest, false);
    }
}

}  // namespace Game::Level::Actors::Actions
