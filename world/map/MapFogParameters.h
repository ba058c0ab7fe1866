#pragma once
// Where the map camera writes its fog: named global shader parameters, one (name, value) pair
// at a time. The default writes the engine's global parameter table; the scene look's table
// can take its place.
#include <string_view>

#include "engine/Math.h"

namespace Game::Map {

class MapFogParameters {
public:
    virtual ~MapFogParameters() = default;
    virtual void SetVector(std::string_view name, Engine::Vector4 value) = 0;
    virtual void SetFloat(std::string_view name, float value) = 0;
    virtual void SetColor(std::string_view name, Engine::Color value) = 0;

    // The installed target, else the engine's global table.
    static MapFogParameters& Current();
    // Null puts the engine's global table back.
    static void Install(MapFogParameters* parameters);
};

}  // namespace Game::Map
