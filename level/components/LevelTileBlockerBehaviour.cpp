/*
 * Hides the blocker's mesh at Init and passes activation changes to a command that works on its
 * record.
 */
#include "level/components/LevelTileBlockerBehaviour.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "level/components/ContentField.h"

namespace Game::Level::Components {

void LevelTileBlockerBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    // Only the renderer is disabled, so the object itself stays active; a blocker without a mesh
    // is fine too.
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) renderer->SetEnabled(false);
}

// The component keeps no copy of the state; IsWalkable reads the record.
void LevelTileBlockerBehaviour::ChangeBlocker(bool isActivated) { Commands::Level::BlockerChangedCommand(*Content, isActivated); }

void LevelTileBlockerBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTileBlockerBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelTileBlockerBehaviour",
                                      field("Content", &LevelTileBlockerBehaviour::Content));
}

}  // namespace Game::Level::Components
