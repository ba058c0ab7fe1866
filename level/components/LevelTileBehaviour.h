#pragma once
// A diggable tile: a block on one cell that blocks it until it is dug. Its energy (the dig's
// cost) shows as digits within 3 units of the player, larger as the player comes closer. A
// normal tile shrinks while dug and is removed at the end; a permanent one opens (animation,
// chest sound), dims and keeps blocking its cell.
#include <cstdint>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/animation/Animation.h"
#include "engine/scene/AssetRef.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "look/level/TileTextHandler.h"

namespace Game::Level::Actors {
class ActorBase;
}

namespace Game::Level::Components {

// Which dig animation the character plays on the tile.
enum class DigType { Default = 0, Hammer = 1 };

class LevelTileBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    // Id of the tile's record in the tile energy table.
    int EnergyId = 0;
    std::shared_ptr<ContentTile> Content = std::make_shared<ContentTile>(std::nullopt);
    // Dust made when digging begins; optional.
    Engine::TemplateRef ParticleTileDigPrefab;
    Components::DigType DigType = Components::DigType::Default;
    // The digit display's template; optional.
    Engine::TemplateRef TileTextHandlerPrefab;

    void Init() override;
    bool IsWalkable() override { return Content->IsRemoved && !Content->IsPermanent; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    // The override for a normal tile that has one, else the energy table's (0 without a record).
    int GetEnergy() const;
    void SetEnergyOverride(int energyOverride);
    // The dig's feedback: `progress` in [0, 1) every frame of the dig, then 1 at its end.
    void SetDiggingProgress(float progress, bool withDestroyEffect);
    bool GetIsDestroying() const { return _isDestroying; }

    void RefreshTileTextHandler();
    void RecalculateTileTextHandlerScale(const Engine::Transform& playerTransform);
    void RemoveThisTile();
    void OnActorMoved(Actors::ActorBase* actor);

    TileTextHandler* GetTileTextHandler() const { return _tileTextHandler.Get(); }

protected:
    void OnDestroy() override;

private:
    bool _isEnergyOverrided = false;
    int _energyOverrideValue = 0;
    Engine::Handle<Engine::Animation> _animation;
    bool _isDestroying = false;
    Engine::Handle<TileTextHandler> _tileTextHandler;
    Engine::Handle<Engine::GameObject> _particleTileDig;
    std::uint64_t _actorMovedToken = 0;
};

}  // namespace Game::Level::Components
