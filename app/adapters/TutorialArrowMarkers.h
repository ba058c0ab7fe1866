#pragma once
// A level's tutorial arrows point from the user interface's bottom marker layer. Game::Boot
// installs it.
#include "level/components/LevelPathMarkers.h"

namespace Game::Level::Components {

ITutorialArrowMarkers& TutorialArrowMarkers();

}  // namespace Game::Level::Components
