/*
 * Switches decorations and NPCs between states. For both, the new index is stored first, then the
 * component is updated, the state's actions run and the level event is raised. That order lets the
 * actions and listeners find the record already changed. The constructors differ just in where the
 * neighbours come from, the service table or the given context, and share the helpers below.
 */
#include "gamestate/commands/level/StateCommands.h"

#include <string>

#include "frame/Utils/TilePos.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/level/LevelCommandSupport.h"
#include "frame/services/ServiceTable.h"

namespace Commands::Level {

using Game::Level::LevelActions::ExecuteLevelActions;
using namespace Support;

namespace {

void setDecorationState(ILevelCommandNeighbours& neighbours, ContentDecoration& content, int StateIndex,
                        Game::Level::Components::LevelDecorationBehaviour* decorationBehaviour) {
    LogCommand("DecorationSetStateCommand", DescriptionDetail(content));
    // Leaving here keeps a repeated request from running the state's actions again. It also stops
    // an action that sets this same state on this record, since the index is stored before actions
    // run.
    if (StateIndex == content.StateIndex) return;

    content.StateIndex = StateIndex;
    // Some states have no position of their own; the decoration then keeps its tile and the
    // walkable flags are left alone. Otherwise the world x and z give the tile, so x 4.1 and z 6.9
    // become tile 4, 7, and the height is ignored.
    if (auto point = neighbours.GetDecorationStateTilePosition(decorationBehaviour, StateIndex)) {
        content.TileX = Utils::RoundToInt(point->x);
        content.TileY = Utils::RoundToInt(point->z);
        MarkWalkableStale(neighbours);
    }
    // Comes after the index and tile are written, so a refresh that reads the record sees the new
    // state.
    neighbours.RefreshDecoration(decorationBehaviour, true);
    ExecuteLevelActions(neighbours.GetDecorationStateLevelActions(decorationBehaviour, StateIndex),
                        "You have empty Action in Commands.Level.DecorationSetStateCommand");
    // There may be no level events object; the state change stands without the notice.
    if (auto* events = neighbours.GetLevelEvents())
        events->OnDecorationStateChangedEvent.Raise({decorationBehaviour, StateIndex});
}

// Follows the same order as the decoration helper, but an NPC's tile is not touched here, so the
// walkable flags are not marked.
void setNpcState(ILevelCommandNeighbours& neighbours, Game::Level::Components::LevelNPCBehaviour* npc,
                 ContentNPC& content, int stateIndex) {
    LogCommand("NPCSetStateCommand", " [" + std::to_string(stateIndex) + "]");
    if (stateIndex == content.StatesIndex) return;

    content.StatesIndex = stateIndex;
    neighbours.NpcOnChangeState(npc);
    ExecuteLevelActions(neighbours.GetNpcStateActionsOnSwitchToState(npc, stateIndex),
                        "You have empty Action in Commands.Level.NPCSetStateCommand");
    if (auto* events = neighbours.GetLevelEvents()) events->OnNpcStateChangedEvent.Raise({npc, stateIndex});
}

}  // namespace

DecorationSetStateCommand::DecorationSetStateCommand(
    ContentDecoration& content, int StateIndex, Game::Level::Components::LevelDecorationBehaviour* decorationBehaviour) {
    setDecorationState(Service<ILevelCommandNeighbours>(), content, StateIndex, decorationBehaviour);
}
DecorationSetStateCommand::DecorationSetStateCommand(
    const CommandContext& context, ContentDecoration& content, int StateIndex,
    Game::Level::Components::LevelDecorationBehaviour* decorationBehaviour) {
    setDecorationState(context.levelNeighbours, content, StateIndex, decorationBehaviour);
}

NPCSetStateCommand::NPCSetStateCommand(Game::Level::Components::LevelNPCBehaviour* npc, ContentNPC& content,
                                       int stateIndex) {
    setNpcState(Service<ILevelCommandNeighbours>(), npc, content, stateIndex);
}
NPCSetStateCommand::NPCSetStateCommand(const CommandContext& context, Game::Level::Components::LevelNPCBehaviour* npc,
                                       ContentNPC& content, int stateIndex) {
    setNpcState(context.levelNeighbours, npc, content, stateIndex);
}

}  // namespace Commands::Level
