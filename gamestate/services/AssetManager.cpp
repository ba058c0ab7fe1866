/*
 * Turns a record id, an emoticon or a folder and name into a sprite. The getters for game-data
 * records look up the definition first, take the sprite id from it and give both to recordSprite,
 * which builds the log line and hands on to loadOr. The emoticon and free-path getters go to
 * loadOr directly, so they work without game data. Nothing is cached here: each call asks the
 * sprite loader again.
 */
#include "gamestate/services/AssetManager.h"

#include <stdexcept>

#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "gamestate/definitions/Definitions.h"

namespace Managers {

namespace {

// Throws instead of dereferencing a null pointer, so the record getters need the game data loaded
// before they are called.
const Definition::Definitions& definitions() {
    if (!AppContext::Definitions) throw std::logic_error("The game data is not loaded yet");
    return *AppContext::Definitions;
}

// The sprite at folder/name, or the fallback after the miss line.
Engine::SpritePtr loadOr(const std::string& folder, const std::string& name, const std::string& missLine) {
    // An empty id names no sprite (and no key the resources would take).
    if (!name.empty())
        if (auto sprite = Engine::Sprite::Load(folder + "/" + name)) return sprite;
    // Reached for an empty name as well as for a failed load, so both cases leave the same trace
    // in the log.
    DebugLog::Log(missLine);
    return Engine::Sprite::Load(AssetManager::ERROR_SPRITE);
}

// The log line is put together before the load is tried, even if the sprite is then found. With id
// 7, folder F and sprite id wood it ends in "Id:7... spriteId:F/wood".
Engine::SpritePtr recordSprite(const char* prefix, std::int32_t id, const std::string& folder, const std::string& spriteId) {
    return loadOr(folder, spriteId,
                  std::string(prefix) + " Id:" + std::to_string(id) + "... spriteId:" + folder + "/" + spriteId);
}

}  // namespace

Engine::SpritePtr AssetManager::GetMaterialSprite(std::int32_t materialId) {
    const auto& d = definitions().GetMaterialDefinition(materialId);
    return recordSprite("Sprite material is missing!", materialId, Constants::SRC_SPRITES_MATERIALS, d.SpriteId);
}

Engine::SpritePtr AssetManager::GetLocationSprite(std::int32_t locationId) {
    const auto& d = definitions().GetLocationDefinition(locationId);
    return recordSprite("Location sprite is missing!", locationId, Constants::SRC_SPRITES_DYNAMIC, d.LocationSprite);
}

Engine::SpritePtr AssetManager::GetQuestlineSprite(std::int32_t questlineId) {
    const auto& d = definitions().GetQuestlineDefinition(questlineId);
    return recordSprite("Questline sprite is missing!", questlineId, Constants::SRC_SPRITES_DYNAMIC, d.SpriteId);
}

Engine::SpritePtr AssetManager::GetNpcSprite(std::int32_t npcId) {
    const auto& d = definitions().GetNPCDefinitionById(npcId);
    return recordSprite("Npc sprite is missing!", npcId, Constants::SRC_SPRITES_NPCS, d.SpriteId);
}

Engine::SpritePtr AssetManager::GetTrailerDecorationSprite(std::int32_t trailerDecorationId) {
    const auto* d = definitions().GetCampTrailerDecorationDefinition(trailerDecorationId);
    // This lookup answers with a pointer that can be null, unlike the reference lookups of the
    // other getters, so the strict behaviour has to be added here.
    if (d == nullptr)
        throw std::out_of_range("No camp trailer decoration definition with id " + std::to_string(trailerDecorationId));
    return recordSprite("Trailer decoration sprite is missing!", trailerDecorationId,
                        Constants::SRC_SPRITES_TRAILER_DECORATIONS, d->SpriteId);
}

Engine::SpritePtr AssetManager::GetSpiritSprite(std::int32_t spiritId) {
    const auto& d = definitions().GetSpiritDefinition(spiritId);
    return recordSprite("Sprite spirit is missing!", spiritId, Constants::SRC_SPIRIT_ASSETS, d.SpriteId);
}

Engine::SpritePtr AssetManager::GetArtifactSprite(std::int32_t artifactId) {
    const auto& d = definitions().GetCampArtifactDefinition(artifactId);
    return recordSprite("Sprite artifact is missing!", artifactId, Constants::SRC_SPRITES_ARTIFACTS, d.SpriteId);
}

Engine::SpritePtr AssetManager::GetEmoticonSprite(Game::Level::Components::NpcEmoticon emoticon) {
    const std::string name = ToString(emoticon);
    // The resource name carries the "Emoticon-" prefix but the log line shows the bare name.
    // Because of the prefix the name is never empty, so loadOr does try the load.
    return loadOr(Constants::SRC_EMOTICON, "Emoticon-" + name,
                  "Sprite emoticon is missing! Emoticon:" + Constants::SRC_EMOTICON + "/" + name);
}

Engine::SpritePtr AssetManager::GetSpriteFromResources(const std::string& subdirectory, const std::string& spriteName) {
    return loadOr(subdirectory, spriteName, "Sprite is missing! sprite:" + subdirectory + "/" + spriteName);
}

// Loads just as GetSpriteFromResources does; the difference is the log line, which leaves out the
// path.
Engine::SpritePtr AssetManager::GetSprite(const std::string& path, const std::string& spriteId) {
    return loadOr(path, spriteId, "Sprite is missing! SpriteId:" + spriteId);
}

}  // namespace Managers
