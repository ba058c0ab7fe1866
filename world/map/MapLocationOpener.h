#pragma once
// What a tap on a location island leads to while the map has no location markers: the
// marker's click, on the island. The camera swings to it, then an open location starts its
// level (the quest popup's play, until that popup opens from here) and a locked one warns.
namespace Game::Map {

class MapLocationBehaviour;

void OpenMapLocation(MapLocationBehaviour& location);

}  // namespace Game::Map
