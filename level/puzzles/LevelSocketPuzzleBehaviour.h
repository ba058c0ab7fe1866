#pragma once
// The base of socket puzzles a level action starts.
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelSocketPuzzleBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    virtual void StartPuzzle() {}
};

}  // namespace Game::Level::Components
