#pragma once
// The base of the scripted actions a laser sensor, a trigger floor or the hub's tile-destroyed
// signal runs by its own route, not from an owner's action list.
#include <string>

#include "engine/Component.h"

namespace Game::Level::LevelActions {

class LevelActionSpecialBase : public Engine::Component {
public:
    static void RegisterType();

    // Designer's note; only the editor drawing shows it.
    std::string Description;

    // "'<object name>' [<dotted type name>]", as the ordinary actions write it.
    virtual std::string ToString() const;
};

}  // namespace Game::Level::LevelActions
