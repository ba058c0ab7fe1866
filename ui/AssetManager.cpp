/*
 * Turns a sprite id or a folder and name into a sprite, with both public lookups going through
 * LoadOrLog so that a failed load is handled in one place.
 */
#include "ui/AssetManager.h"

#include "engine/Log.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "gamestate/definitions/Definitions.h"

namespace {

Engine::SpritePtr LoadOrLog(const std::string& folder, const std::string& name, const std::string& missingLine) {
    if (auto sprite = Engine::Sprite::Load(folder, name)) return sprite;
    Engine::Log::Warning(missingLine + " path:" + folder + "/" + name);
    // Callers get the fallback sprite in place of the empty load result; the warning logged just
    // before holds the id or name and the path tried.
    return Engine::Sprite::Fallback();
}

}  // namespace

Engine::SpritePtr AssetManager::GetMaterialSprite(std::int32_t materialId) {
    const auto& record = AppContext::Definitions->GetMaterialDefinition(materialId);
    return LoadOrLog(Constants::SRC_SPRITES_MATERIALS, record.SpriteId,
                     "Sprite material is missing! Id:" + std::to_string(materialId));
}

Engine::SpritePtr AssetManager::GetSpriteFromResources(const std::string& subdirectory, const std::string& spriteName) {
    return LoadOrLog(subdirectory, spriteName, "Sprite is missing! sprite:" + spriteName);
}
