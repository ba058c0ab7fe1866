#pragma once
// Switching a decoration or an NPC to another of its designer-set states: the record takes
// the new index, the component shows it, the state's level actions run, and the level's
// event names the component. Setting the state it is in changes nothing.
#include "gamestate/models/levels/LevelManagerEvent.h"
#include "gamestate/records/ContentRecords.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::Level {

// Each command also takes the context it works on first (its neighbours; the models where it
// needs them). Without one it runs on the running game's neighbours, or on
// CommandContext::Current() when it needs the models.

class DecorationSetStateCommand {
public:
    DecorationSetStateCommand(ContentDecoration& content, int StateIndex,
                              Game::Level::Components::LevelDecorationBehaviour* decorationBehaviour);
    DecorationSetStateCommand(const CommandContext& context, ContentDecoration& content, int StateIndex,
                              Game::Level::Components::LevelDecorationBehaviour* decorationBehaviour);
};

class NPCSetStateCommand {
public:
    NPCSetStateCommand(Game::Level::Components::LevelNPCBehaviour* npc, ContentNPC& content, int stateIndex);
    NPCSetStateCommand(const CommandContext& context, Game::Level::Components::LevelNPCBehaviour* npc,
                       ContentNPC& content, int stateIndex);
};

}  // namespace Commands::Level
