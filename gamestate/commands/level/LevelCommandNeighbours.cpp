// The game's answers to the level commands' questions: the level's events, the stale walkable
// map and the actor-moved notice go to the loaded level's hub. Parts of the game that are not
// built yet (the hub's entrances and height notices, the level components, the
// rewards and warning popups, the loot markers, the daily puzzle model) are answered by the
// least that keeps a command whole: nothing happens there, and the records still change.
// The issue that builds such a part replaces its stand-in here.
#include "frame/AppContext.h"
#include "gamestate/commands/level/ILevelCommandNeighbours.h"
#include "level/core/LevelManager.h"

namespace Commands::Level {

namespace {

class GameNeighbours : public ILevelCommandNeighbours {
public:
    Game::Level::LevelManagerEvent* GetLevelEvents() override {
        auto* hub = AppContext::LevelManager.Get();
        return hub ? &hub->Events : nullptr;
    }
    void SetWalkableDirty(bool forcedRefresh) override {
        if (auto* hub = AppContext::LevelManager.Get()) hub->SetWalkableDirty(forcedRefresh);
    }
    // The hub has no entrances or placed components registered yet.
    std::shared_ptr<ContentEntrance> GetEntrance(int, int) override { return nullptr; }
    void OnTileHeightChanged(const std::vector<int>&, const std::vector<float>&) override {}
    void OnActorMoved(Game::Level::Actors::ActorBase* actor) override {
        if (auto* hub = AppContext::LevelManager.Get()) hub->OnActorMoved(actor);
    }

    std::optional<Engine::Vector3> GetDecorationStateTilePosition(Game::Level::Components::LevelDecorationBehaviour*,
                                                                  int) override {
        return std::nullopt;
    }
    Game::Level::LevelActions::LevelActionList GetDecorationStateLevelActions(
        Game::Level::Components::LevelDecorationBehaviour*, int) override {
        return {};
    }
    void RefreshDecoration(Game::Level::Components::LevelDecorationBehaviour*, bool) override {}
    void NpcOnChangeState(Game::Level::Components::LevelNPCBehaviour*) override {}
    Game::Level::LevelActions::LevelActionList GetNpcStateActionsOnSwitchToState(
        Game::Level::Components::LevelNPCBehaviour*, int) override {
        return {};
    }
    ContentTriggerLever* GetLeverContent(Game::Level::Components::LevelTriggerLeverBehaviour*) override {
        return nullptr;
    }
    void RefreshLeverActiveState(Game::Level::Components::LevelTriggerLeverBehaviour*) override {}

    void OpenRewardsPopup(const std::string&, const std::vector<Definition::MaterialPair>&, bool, RewardsPopupCause,
                          const std::string&) override {}
    void OpenWarningPopup(const std::string&, const std::string&, const std::vector<Definition::MaterialPair>&) override {}
    void ShowLootMarkers(const std::vector<LootMarkerRequest>&) override {}

    void StartGameLevel(const std::string& levelName, bool savegame, int dailyPuzzleChallangeId) override {
        AppContext::StartGameLevel(levelName, savegame, dailyPuzzleChallangeId);
    }
    void CheckPuzzleChallangeCompletion() override {}
};

GameNeighbours& gameNeighbours() {
    static GameNeighbours neighbours;
    return neighbours;
}

ILevelCommandNeighbours* installed = nullptr;

}  // namespace

ILevelCommandNeighbours& LevelCommandNeighbours() { return installed ? *installed : gameNeighbours(); }

void SetLevelCommandNeighbours(ILevelCommandNeighbours* neighbours) { installed = neighbours; }

}  // namespace Commands::Level
