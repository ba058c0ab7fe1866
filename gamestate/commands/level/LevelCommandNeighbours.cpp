// The answers outside a level: what the level commands reach until the game installs its own.
#include "frame/AppContext.h"
#include "gamestate/commands/level/ILevelCommandNeighbours.h"
#include "gamestate/models/Models.h"

namespace Commands::Level {

// Null tells the caller there are no events to raise, so callers must test the pointer before
// using it.
Game::Level::LevelManagerEvent* OutsideLevelNeighbours::GetLevelEvents() { return nullptr; }
void OutsideLevelNeighbours::SetWalkableDirty(bool) {}
// An empty pointer, the same as finding no entrance on that tile.
std::shared_ptr<ContentEntrance> OutsideLevelNeighbours::GetEntrance(int, int) { return nullptr; }
void OutsideLevelNeighbours::OnTileHeightChanged(const std::vector<int>&, const std::vector<float>&) {}
void OutsideLevelNeighbours::OnActorMoved(Game::Level::Actors::ActorBase*) {}
// No value, which differs from a position at the origin: the caller can tell that there is no
// point to use.
std::optional<Engine::Vector3> OutsideLevelNeighbours::GetDecorationStateTilePosition(
    Game::Level::Components::LevelDecorationBehaviour*, int) {
    return std::nullopt;
}
// An empty list can go straight to the action runners, which then do nothing.
Game::Level::LevelActions::LevelActionList OutsideLevelNeighbours::GetDecorationStateLevelActions(
    Game::Level::Components::LevelDecorationBehaviour*, int) {
    return {};
}
void OutsideLevelNeighbours::RefreshDecoration(Game::Level::Components::LevelDecorationBehaviour*, bool) {}
void OutsideLevelNeighbours::NpcOnChangeState(Game::Level::Components::LevelNPCBehaviour*) {}
Game::Level::LevelActions::LevelActionList OutsideLevelNeighbours::GetNpcStateActionsOnSwitchToState(
    Game::Level::Components::LevelNPCBehaviour*, int) {
    return {};
}
// Null is also the answer for a lever without a record, so callers need a single check for both
// cases.
ContentTriggerLever* OutsideLevelNeighbours::GetLeverContent(Game::Level::Components::LevelTriggerLeverBehaviour*) {
    return nullptr;
}
void OutsideLevelNeighbours::RefreshLeverActiveState(Game::Level::Components::LevelTriggerLeverBehaviour*) {}
void OutsideLevelNeighbours::OpenRewardsPopup(const std::string&, const std::vector<Definition::MaterialPair>&, bool,
                                              RewardsPopupCause, const std::string&) {}
void OutsideLevelNeighbours::OpenWarningPopup(const std::string&, const std::string&,
                                              const std::vector<Definition::MaterialPair>&) {}
// The requests are dropped; amounts already written to records are not affected.
void OutsideLevelNeighbours::ShowLootMarkers(const std::vector<LootMarkerRequest>&) {}
// Unlike the empty answers above, this one does real work, because a level must be startable while
// none is loaded.
void OutsideLevelNeighbours::StartGameLevel(const std::string& levelName, bool savegame, int dailyPuzzleChallangeId) {
    AppContext::StartGameLevel(levelName, savegame, dailyPuzzleChallangeId);
}
// Does nothing until the models exist. Once they do, PuzzleChallangeModels must be set as well,
// since it is used without a test.
void OutsideLevelNeighbours::CheckPuzzleChallangeCompletion() {
    if (AppContext::Models) AppContext::Models->PuzzleChallangeModels->CheckCompletion();
}

// Built on the first call and shared by all callers afterwards; the class has no data members, so
// sharing carries no state between them. The caller must not delete it.
ILevelCommandNeighbours& ILevelCommandNeighbours::NullService() {
    static OutsideLevelNeighbours outside;
    return outside;
}

}  // namespace Commands::Level
