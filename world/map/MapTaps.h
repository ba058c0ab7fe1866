#pragma once
// A tap of the map camera on a map object: the first locked chapter's shield opens the
// chapter-locked popup; a location island shakes and then opens (the location marker's click).
namespace Engine {
class GameObject;
}

namespace Game::Map {

void OnMapObjectTapped(Engine::GameObject& tapped);

}  // namespace Game::Map
