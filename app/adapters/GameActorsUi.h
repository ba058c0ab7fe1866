#pragma once
// The game's answers to what the actors show: texts and markers on the marker layers; the
// out-of-energy and chest-found popups are not built yet and are logged. Game::Boot installs it.
#include "actors/ActorsUi.h"

namespace Game::Level::Actors {

IActorsUi& GameActorsUi();

}  // namespace Game::Level::Actors
