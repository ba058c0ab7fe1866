#pragma once
// Registers the component types of the actors' folder (the camera rig, markers, effects).
namespace Game::Level::Actors {
void RegisterActorComponentTypes();
}
