#pragma once
// A tap of the map camera on a map object: the first locked chapter's shield opens the
// chapter-locked popup; a location island shakes. A press that begins on a location marker
// still drives the camera.
namespace Engine {
class GameObject;
}

namespace Game::Map {

void OnMapObjectTapped(Engine::GameObject& tapped);
bool IsMapLocationMarker(Engine::GameObject* selected);

}  // namespace Game::Map
