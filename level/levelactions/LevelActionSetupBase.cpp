/*
 * Gives set-up actions their log name and their executed line; Awake calls ExecuteOnStart, so a
 * derived action does its work by overriding it and calling this version for the line.
 */
#include "level/levelactions/LevelActionSetupBase.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "gamestate/commands/level/LevelActionBase.h"

namespace Game::Level::LevelActions {

std::string LevelActionSetupBase::ToString() const {
    // With no game object the name is empty, so the text is '' followed by the type name in
    // brackets.
    const std::string objectName = gameObject() ? gameObject()->name() : std::string();
    return "'" + objectName + "' [" + LevelActionBase::DottedTypeName(TypeName()) + "]";
}

void LevelActionSetupBase::ExecuteOnStart() {
    // Straight to the engine log, as the ordinary actions' line: "DEBUG " is not coloured.
    Engine::Log::Info("DEBUG - LEVEL ACTION SETUP - " + ToString() + " executed.");
}

void LevelActionSetupBase::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelActionSetupBase, "Game.Level.LevelActions.LevelActionSetupBase",
                              field("Description", &LevelActionSetupBase::Description));
}

}  // namespace Game::Level::LevelActions
