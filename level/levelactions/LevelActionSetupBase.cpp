#include "level/levelactions/LevelActionSetupBase.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "gamestate/commands/level/LevelActionBase.h"

namespace Game::Level::LevelActions {

std::string LevelActionSetupBase::ToString() const {
    const std::string objectName = gameObject() ? gameObject()->name() : std::string();
    return "'" + objectName + "' [" + LevelActionBase::DottedTypeName(TypeName()) + "]";
}

void LevelActionSetupBase::ExecuteOnStart() {
    // Straight to the engine log, as the ordinary actions' line: "DEBUG " is not coloured.
    Engine::Log::Info("DEBUG - LEVEL ACTION SETUP - " + ToString() + " executed.");
}

}  // namespace Game::Level::LevelActions
