#pragma once
// The tutorial layer's drag gesture starts the level camera's drag. Game::Boot installs it.
#include "ui/Tutorial/TutorialScreen.h"

namespace Game {

UI::Tutorial::ITutorialCamera& TutorialCamera();

}  // namespace Game
