// Stand-in, in part, for the level components, the level HUD and popups and the daily puzzle
// model: the game's answers to the level commands' questions. The level's events, the stale
// walkable map, the actor-moved notice, the entrances and the height notices go to the loaded
// level's hub. Parts of the game that are not built yet (the puzzle components, the
// rewards and warning popups, the loot markers, the daily puzzle model) keep the answers
// outside a level: nothing happens there, and the records still change. The work that builds
// such a part overrides its answer here. Game::Boot installs these.
#include "level/core/LevelCommandNeighbours.h"

#include "frame/AppContext.h"
#include "level/core/LevelManager.h"

namespace Game::Level {

using namespace Commands::Level;

namespace {

// What is not overridden here is answered as outside a level.
class GameNeighbours : public OutsideLevelNeighbours {
public:
    LevelManagerEvent* GetLevelEvents() override {
        auto* hub = AppContext::LevelManager.Get();
        return hub ? &hub->Events : nullptr;
    }
    void SetWalkableDirty(bool forcedRefresh) override {
        if (auto* hub = AppContext::LevelManager.Get()) hub->SetWalkableDirty(forcedRefresh);
    }
    void OnActorMoved(Actors::ActorBase* actor) override {
        if (auto* hub = AppContext::LevelManager.Get()) hub->OnActorMoved(actor);
    }
    std::shared_ptr<ContentEntrance> GetEntrance(int x, int y) override {
        auto* hub = AppContext::LevelManager.Get();
        return hub ? hub->GetEntrance(x, y) : nullptr;
    }
    void OnTileHeightChanged(const std::vector<int>& tileIds, const std::vector<float>& newTileHeights) override {
        if (auto* hub = AppContext::LevelManager.Get()) hub->OnTileHeightChanged(tileIds, newTileHeights);
    }
};

}  // namespace

ILevelCommandNeighbours& GameLevelCommandNeighbours() {
    static GameNeighbours neighbours;
    return neighbours;
}

}  // namespace Game::Level
