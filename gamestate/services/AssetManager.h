#pragma once
// The sprite of a game-data record (material, location, questline, NPC, trailer decoration,
// spirit, artifact) or an NPC emoticon among the packaged resources. The record lookups are
// the strict ones: an id the game data lacks throws. A missing sprite is never a failure: it
// logs one information line naming the kind and the id and gives the sprite "error".
#include <cstdint>
#include <string>

#include "engine/ui/Sprite.h"
#include "gamestate/records/NpcEmoticon.h"

namespace Managers {

class AssetManager {
public:
    static inline const std::string ERROR_SPRITE = "error";

    static Engine::SpritePtr GetMaterialSprite(std::int32_t materialId);
    static Engine::SpritePtr GetLocationSprite(std::int32_t locationId);
    static Engine::SpritePtr GetQuestlineSprite(std::int32_t questlineId);
    static Engine::SpritePtr GetNpcSprite(std::int32_t npcId);
    static Engine::SpritePtr GetTrailerDecorationSprite(std::int32_t trailerDecorationId);
    static Engine::SpritePtr GetSpiritSprite(std::int32_t spiritId);
    static Engine::SpritePtr GetArtifactSprite(std::int32_t artifactId);
    static Engine::SpritePtr GetEmoticonSprite(Game::Level::Components::NpcEmoticon emoticon);
    static Engine::SpritePtr GetSpriteFromResources(const std::string& subdirectory, const std::string& spriteName);
    static Engine::SpritePtr GetSprite(const std::string& path, const std::string& spriteId);
};

}  // namespace Managers
