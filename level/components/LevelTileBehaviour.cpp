/*
 * Runs a diggable tile from load to removal, with the ContentTile record deciding how it starts
 * and ends. Init either restores an already dug tile or builds the energy digits and subscribes to
 * actor moves, which then rescale the digits. SetDiggingProgress is called repeatedly during a
 * dig: the first call starts the effects, and the one that reaches 1 reports to the hub and
 * finishes the tile. OnDestroy takes back the subscription and the registration with the hub.
 */
#include "level/components/LevelTileBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/definitions/Definitions.h"
#include "level/components/ContentField.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/core/LevelManager.h"
#include "look/lighting/MaterialFix.h"

namespace Game::Level::Components {

void LevelTileBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    _animation = GetComponent<Engine::Animation>();
    // Both dug cases return before the digits are built and before the subscription, so
    // _actorMovedToken stays 0 for them.
    if (Content->IsRemoved) {
        if (!Content->IsPermanent) {
            RemoveThisTile();
            return;
        }
        // Dug on an earlier visit: standing open and dimmed, silently.
        if (Engine::Animation* animation = _animation.Get()) {
            // At this speed the clip is over practically at once, so the player does not see the
            // tile open again. SetDiggingProgress puts the speed back to 1 for a real dig.
            if (Engine::AnimationState* state = animation->State(Constants::TRIGGER_DOOR_ANIMATION_OPEN)) state->speed = 100000000.0f;
            animation->Play(Constants::TILE_ANIMATION_OPEN);
        }
        Utils::SceneObjectHelper::TurnOnShaderActiveState(gameObject(), false);
        return;
    }
    RefreshTileTextHandler();
    auto* hub = AppContext::LevelManager.Get();
    if (hub == nullptr) return;
    // Moves are the only other trigger for scaling, so the digits get their first size here if the
    // hub already has a player.
    if (LevelPlayerBehaviour* player = hub->GetPlayer()) RecalculateTileTextHandlerScale(*player->transform());
    // The callback holds a handle instead of a raw pointer, so a call that comes after the tile is
    // gone does nothing.
    Engine::Handle<LevelTileBehaviour> self(this);
    _actorMovedToken = hub->RegisterOnActorMoved([self](Actors::ActorBase* actor) {
        if (LevelTileBehaviour* tile = self.Get()) tile->OnActorMoved(actor);
    });
}

int LevelTileBehaviour::GetEnergy() const {
    // A permanent tile ignores an override, even one that was set, and keeps its table energy.
    if (!Content->IsPermanent && _isEnergyOverrided) return _energyOverrideValue;
    if (!AppContext::Definitions) return 0;
    const auto* definition = AppContext::Definitions->GetTileEnergyDefinition(EnergyId);
    return definition ? definition->Energy : 0;
}

void LevelTileBehaviour::SetEnergyOverride(int energyOverride) {
    _energyOverrideValue = energyOverride;
    _isEnergyOverrided = true;
    if (!_isDestroying) RefreshTileTextHandler();
}

// Rebuilds the display from scratch. The old one goes first, so a tile whose energy has become 0
// ends up without digits. The distance to the player is not applied here;
// RecalculateTileTextHandlerScale does that, as in Init.
void LevelTileBehaviour::RefreshTileTextHandler() {
    if (TileTextHandler* handler = _tileTextHandler.Get()) Engine::Destroy(handler->gameObject());
    _tileTextHandler.Reset();
    if (!TileTextHandlerPrefab) return;
    const int energy = GetEnergy();
    if (energy == 0) return;
    Engine::GameObject* copy = Engine::Instantiate(TileTextHandlerPrefab, transform());
    if (copy == nullptr) return;
    copy->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    TileTextHandler* handler = copy->GetComponent<TileTextHandler>();
    if (handler == nullptr) return;
    _tileTextHandler = handler;
    handler->CurrentNumber = std::to_string(energy);
    handler->InitHandler();
    handler->FillCharacters();
    handler->SetScale();
    // Flat on the tile, read from the camera's side.
    copy->transform()->SetEulerAngles({-90.0f, 180.0f, 0.0f});
}

void LevelTileBehaviour::RecalculateTileTextHandlerScale(const Engine::Transform& playerTransform) {
    TileTextHandler* handler = _tileTextHandler.Get();
    if (handler == nullptr) return;
    const float distance = Engine::Vector3::Distance(playerTransform.position(), transform()->position());
    // Full size at distance 0, half at 1.5 units, and 0 from 3 units on, where the clamp stops the
    // value from going negative.
    const float scale = std::clamp(1.0f - distance / 3.0f, 0.0f, 1.0f);
    Engine::GameObject* display = handler->gameObject();
    // The display is switched only when its state really changes, not on each move.
    if (scale > 0.0f && !display->activeSelf()) display->SetActive(true);
    if (scale <= 0.0f && display->activeSelf()) display->SetActive(false);
    handler->SetScalePerc(scale);
}

void LevelTileBehaviour::OnActorMoved(Actors::ActorBase* actor) {
    // Only the player rescales the digits.
    auto* player = dynamic_cast<LevelPlayerBehaviour*>(actor);
    if (player == nullptr || !_tileTextHandler) return;
    RecalculateTileTextHandlerScale(*player->transform());
}

// The first call only starts the dig, whatever its progress; shrinking begins with the second,
// because _isDestroying is set after the branch. A first call with progress 1 still runs through
// to the end below.
void LevelTileBehaviour::SetDiggingProgress(float progress, bool withDestroyEffect) {
    if (!_isDestroying) {
        if (withDestroyEffect && ParticleTileDigPrefab) {
            // The effect gets no parent, so it neither shrinks with the tile nor disappears when
            // the tile is destroyed.
            _particleTileDig = Engine::Instantiate(ParticleTileDigPrefab, nullptr, transform()->position());
            if (Engine::GameObject* effect = _particleTileDig.Get()) Utils::MaterialFix::FixMaterialsRecursive(*effect->transform());
        }
        if (Content->IsPermanent) {
            if (Engine::Animation* animation = _animation.Get()) {
                if (Engine::AnimationState* state = animation->State(Constants::TRIGGER_DOOR_ANIMATION_OPEN)) state->speed = 1.0f;
                animation->Play(Constants::TILE_ANIMATION_OPEN);
                if (Sounds::SoundManager* sounds = AppContext::SoundManager.Get())
                    sounds->PlaySound(sounds->Sound_DigChest, false);
            }
        }
    } else if (!Content->IsPermanent) {
        // Progress 0.25 gives scale 0.75. A permanent tile keeps its size.
        const float s = 1.0f - progress;
        transform()->SetLocalScale({s, s, s});
    }
    _isDestroying = true;
    if (progress < 1.0f) return;
    // The hub is told before the removal below, while the tile it receives still exists.
    if (auto* hub = AppContext::LevelManager.Get()) hub->OnTileDestroyed(this);
    if (Content->IsPermanent) {
        Utils::SceneObjectHelper::TurnOnShaderActiveState(gameObject(), false);
    } else {
        RemoveThisTile();
    }
}

// Serves both a finished dig and a tile found dug at Init. The flag keeps a later
// SetEnergyOverride from building new digits on a tile that is going away.
void LevelTileBehaviour::RemoveThisTile() {
    if (TileTextHandler* handler = _tileTextHandler.Get()) Engine::Destroy(handler->gameObject());
    _tileTextHandler.Reset();
    Engine::Destroy(gameObject());
    _isDestroying = true;
}

void LevelTileBehaviour::OnDestroy() {
    LevelBaseComponentBehaviour::OnDestroy();
    if (auto* hub = AppContext::LevelManager.Get()) {
        // A token of 0 means this tile never subscribed, for example because it was already dug at
        // Init.
        if (_actorMovedToken != 0) hub->UnregisterOnActorMoved(_actorMovedToken);
        hub->UnregisterLevelComponent(this);
    }
}

void LevelTileBehaviour::RegisterType() {
    ENGINE_REGISTER_ENUM(Components::DigType, {"Default", Components::DigType::Default}, {"Hammer", Components::DigType::Hammer});
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTileBehaviour, LevelBaseComponentBehaviour, "Game.Level.Components.LevelTileBehaviour",
                                      field("EnergyId", &LevelTileBehaviour::EnergyId),
                                      field("Content", &LevelTileBehaviour::Content),
                                      field("ParticleTileDigPrefab", &LevelTileBehaviour::ParticleTileDigPrefab),
                                      field("DigType", &LevelTileBehaviour::DigType),
                                      field("TileTextHandlerPrefab", &LevelTileBehaviour::TileTextHandlerPrefab));
}

}  // namespace Game::Level::Components
