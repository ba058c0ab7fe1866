#pragma once
// What the level commands reach outside the models and the game data: the hub of the loaded
// level, the level components whose records they change, the
// user interface, the scene flow and the daily puzzle challenge. The game installs its answers
// in the service table at boot (app/adapters/LevelCommandNeighbours); until then the answers
// outside a level (OutsideLevelNeighbours) hold. Tests put in small fakes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamestate/commands/level/LevelActionBase.h"
#include "engine/Math.h"
#include "gamestate/models/levels/LevelManagerEvent.h"
#include "gamestate/commands/RewardsPopupCause.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/records/ContentRecords.h"

namespace Game::Level::Actors {
class ActorBase;
}

namespace Commands::Level {

using RewardsPopupCause = Commands::RewardsPopupCause;

// One flying loot marker from a world point to the material's counter on the in-level screen.
struct LootMarkerRequest {
    Engine::Vector3 WorldPosition;
    float Delay = 0.0f;
    std::int32_t MaterialId = 0;
    std::int32_t Amount = 0;
    bool IsFloatingOnScreen = true;
    bool IsScalingByZoom = true;
};

class ILevelCommandNeighbours {
public:
    virtual ~ILevelCommandNeighbours() = default;
    // The answers outside a level.
    static ILevelCommandNeighbours& NullService();

    // ---- the hub of the loaded level; outside a level the events are null and the rest
    // does nothing (no entrance).
    virtual Game::Level::LevelManagerEvent* GetLevelEvents() = 0;
    virtual void SetWalkableDirty(bool forcedRefresh) = 0;
    virtual std::shared_ptr<ContentEntrance> GetEntrance(int x, int y) = 0;
    virtual void OnTileHeightChanged(const std::vector<int>& tileIds, const std::vector<float>& newTileHeights) = 0;
    virtual void OnActorMoved(Game::Level::Actors::ActorBase* actor) = 0;

    // ---- level components
    // The world position of the grid point of the decoration's state, when it has one.
    virtual std::optional<Engine::Vector3> GetDecorationStateTilePosition(
        Game::Level::Components::LevelDecorationBehaviour* decoration, int stateIndex) = 0;
    virtual Game::Level::LevelActions::LevelActionList GetDecorationStateLevelActions(
        Game::Level::Components::LevelDecorationBehaviour* decoration, int stateIndex) = 0;
    virtual void RefreshDecoration(Game::Level::Components::LevelDecorationBehaviour* decoration,
                                   bool playAnimation) = 0;
    virtual void NpcOnChangeState(Game::Level::Components::LevelNPCBehaviour* npc) = 0;
    virtual Game::Level::LevelActions::LevelActionList GetNpcStateActionsOnSwitchToState(
        Game::Level::Components::LevelNPCBehaviour* npc, int stateIndex) = 0;
    // The lever's record; null for a lever without one.
    virtual ContentTriggerLever* GetLeverContent(Game::Level::Components::LevelTriggerLeverBehaviour* lever) = 0;
    virtual void RefreshLeverActiveState(Game::Level::Components::LevelTriggerLeverBehaviour* lever) = 0;

    // ---- user interface
    virtual void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>& rewards,
                                  bool hasVideoReward, RewardsPopupCause cause, const std::string& level) = 0;
    virtual void OpenWarningPopup(const std::string& titleText, const std::string& mainText,
                                  const std::vector<Definition::MaterialPair>& materials) = 0;
    // Creates the markers in order (a zero amount makes none), then spreads the bounce
    // targets of those made.
    virtual void ShowLootMarkers(const std::vector<LootMarkerRequest>& markers) = 0;

    // ---- scene flow and the daily puzzle challenge
    virtual void StartGameLevel(const std::string& levelName, bool savegame, int dailyPuzzleChallangeId) = 0;
    virtual void CheckPuzzleChallangeCompletion() = 0;
};

// The answers outside a level (and before the game is booted): no hub, no components, no
// user interface, so nothing happens there and the records still change; a level switch
// still goes to the application object. The game's own derive from it.
class OutsideLevelNeighbours : public ILevelCommandNeighbours {
public:
    Game::Level::LevelManagerEvent* GetLevelEvents() override;
    void SetWalkableDirty(bool forcedRefresh) override;
    std::shared_ptr<ContentEntrance> GetEntrance(int x, int y) override;
    void OnTileHeightChanged(const std::vector<int>& tileIds, const std::vector<float>& newTileHeights) override;
    void OnActorMoved(Game::Level::Actors::ActorBase* actor) override;
    std::optional<Engine::Vector3> GetDecorationStateTilePosition(
        Game::Level::Components::LevelDecorationBehaviour* decoration, int stateIndex) override;
    Game::Level::LevelActions::LevelActionList GetDecorationStateLevelActions(
        Game::Level::Components::LevelDecorationBehaviour* decoration, int stateIndex) override;
    void RefreshDecoration(Game::Level::Components::LevelDecorationBehaviour* decoration, bool playAnimation) override;
    void NpcOnChangeState(Game::Level::Components::LevelNPCBehaviour* npc) override;
    Game::Level::LevelActions::LevelActionList GetNpcStateActionsOnSwitchToState(
        Game::Level::Components::LevelNPCBehaviour* npc, int stateIndex) override;
    ContentTriggerLever* GetLeverContent(Game::Level::Components::LevelTriggerLeverBehaviour* lever) override;
    void RefreshLeverActiveState(Game::Level::Components::LevelTriggerLeverBehaviour* lever) override;
    void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>& rewards,
                          bool hasVideoReward, RewardsPopupCause cause, const std::string& level) override;
    void OpenWarningPopup(const std::string& titleText, const std::string& mainText,
                          const std::vector<Definition::MaterialPair>& materials) override;
    void ShowLootMarkers(const std::vector<LootMarkerRequest>& markers) override;
    void StartGameLevel(const std::string& levelName, bool savegame, int dailyPuzzleChallangeId) override;
    void CheckPuzzleChallangeCompletion() override;
};

}  // namespace Commands::Level
