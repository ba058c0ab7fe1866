#pragma once
// Sprite lookups by a definition's sprite id; a missing sprite is logged and the packaged
// "error" sprite stands in. Only the lookups the interface uses so far are built.
#include <cstdint>
#include <string>

#include "engine/ui/Sprite.h"

class AssetManager {
public:
    // "Materials/" + the material record's sprite id.
    static Engine::SpritePtr GetMaterialSprite(std::int32_t materialId);
    static Engine::SpritePtr GetSpriteFromResources(const std::string& subdirectory, const std::string& spriteName);
};
