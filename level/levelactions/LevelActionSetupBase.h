#pragma once
// A set-up action: runs once, on its own, when its object is created with the level scene,
// before any object of that scene has started. So it can change the records the scene placed
// on level components before they register them with the level model.
#include <string>

#include "engine/Component.h"

namespace Game::Level::LevelActions {

class LevelActionSetupBase : public Engine::Component {
public:
    static void RegisterType();

    // Designer's note; only the editor drawing shows it.
    std::string Description;

    // "'<object name>' [<dotted type name>]".
    virtual std::string ToString() const;
    // Writes "DEBUG - LEVEL ACTION SETUP - <ToString()> executed." to the engine log.
    virtual void ExecuteOnStart();

protected:
    void Awake() override { ExecuteOnStart(); }
};

}  // namespace Game::Level::LevelActions
