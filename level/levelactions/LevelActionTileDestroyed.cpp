/*
 * Turns the level hub's tile-destroyed signal into a run of the action list. Start registers a
 * callback holding a handle to this watcher, and the callback passes the destroyed tile to
 * OnTileDestroyed, which calls Execute on a match. The hub must be set in AppContext before Start,
 * as the registration is not tried again.
 */
#include "level/levelactions/LevelActionTileDestroyed.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/core/LevelManager.h"

namespace Game::Level::LevelActions {

void LevelActionTileDestroyed::Start() {
    auto* hub = AppContext::LevelManager.Get();
    if (hub == nullptr) return;
    // The registration lasts as long as the hub, which goes with the level; a watcher destroyed
    // earlier is passed over.
    Engine::Handle<LevelActionTileDestroyed> self(this);
    hub->RegisterOnTileDestroyed([self](Components::LevelTileBehaviour* tile) {
        if (auto* watcher = self.Get()) watcher->OnTileDestroyed(tile);
    });
}

void LevelActionTileDestroyed::OnTileDestroyed(Components::LevelTileBehaviour* tileBehaviour) {
    const auto* watched = TileDestroyed.Get();
    // The null test keeps an unset or vanished tile from matching a null signal. With tile A
    // watched, a signal for tile B ends here.
    if (watched == nullptr || watched != tileBehaviour) return;
    Execute();
}

void LevelActionTileDestroyed::Execute() { ExecuteLevelActions(Actions, "You have empty Action in " + ToString()); }

void LevelActionTileDestroyed::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionTileDestroyed, LevelActionSpecialBase,
                                      "Game.Level.LevelActions.LevelActionTileDestroyed",
                                      field("Actions", &LevelActionTileDestroyed::Actions),
                                      field("TileDestroyed", &LevelActionTileDestroyed::TileDestroyed));
}

}  // namespace Game::Level::LevelActions
