#include "level/levelactions/LevelActionSpecialBase.h"

#include "engine/GameObject.h"
#include "gamestate/commands/level/LevelActionBase.h"

namespace Game::Level::LevelActions {

std::string LevelActionSpecialBase::ToString() const {
    const std::string objectName = gameObject() ? gameObject()->name() : std::string();
    return "'" + objectName + "' [" + LevelActionBase::DottedTypeName(TypeName()) + "]";
}

}  // namespace Game::Level::LevelActions
