/*
 * Builds the text by which special actions name themselves in messages, and registers the base
 * type with its Description field.
 */
#include "level/levelactions/LevelActionSpecialBase.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "gamestate/commands/level/LevelActionBase.h"

namespace Game::Level::LevelActions {

std::string LevelActionSpecialBase::ToString() const {
    // Without a game object the quotes enclose nothing, giving '' and then the bracketed type
    // name.
    const std::string objectName = gameObject() ? gameObject()->name() : std::string();
    return "'" + objectName + "' [" + LevelActionBase::DottedTypeName(TypeName()) + "]";
}

void LevelActionSpecialBase::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelActionSpecialBase, "Game.Level.LevelActions.LevelActionSpecialBase",
                              field("Description", &LevelActionSpecialBase::Description));
}

}  // namespace Game::Level::LevelActions
