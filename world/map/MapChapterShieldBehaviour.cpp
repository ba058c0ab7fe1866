/*
 * Works out from the player's fame and happened events whether a chapter's barrier is locked, due
 * to open with its animation, or already open, and applies the matching material to the island's
 * level paths. GetLockStatus only reads; PlayUnlockAnimation also issues the unlock command for
 * the chapter. Start hands the shield to the map manager if there is one.
 */
#include "world/map/MapChapterShieldBehaviour.h"

#include "engine/animation/Animation.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "gamestate/commands/map/MapCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "world/map/MapManager.h"
#include "world/map/MapSceneIslandHandler.h"

namespace Game::Map {

MapObjectBehaviour::LockStatus MapChapterShieldBehaviour::GetLockStatus() const {
    // Without definitions or models the answer is Locked, not an error.
    if (!AppContext::Definitions || !AppContext::Models) return LockStatus::Locked;
    const auto& chapter = AppContext::Definitions->GetChapter(ChapterId);
    const auto& player = AppContext::Models->PlayerModelReadOnly();
    // Fame comes before the events, and reaching the requirement is enough: for 10, a fame of 9 is
    // locked and 10 goes on.
    if (player.GetFame() < chapter.FameReq) return LockStatus::Locked;
    // Chapters other than 2 and 3 have no event check and go straight from Locked to Unlocked.
    if (ChapterId == 2 && !player.IsHappenedEvent(HappenedEventId::MAP_CHAPTER_2_UNLOCKED))
        return LockStatus::UnlockAnimation;
    if (ChapterId == 3 && !player.IsHappenedEvent(HappenedEventId::MAP_CHAPTER_3_UNLOCKED))
        return LockStatus::UnlockAnimation;
    return LockStatus::Unlocked;
}

void MapChapterShieldBehaviour::Lock() {
    if (IslandHandler) IslandHandler->LevelPaths.SetLockedMaterial();
}

void MapChapterShieldBehaviour::Unlock() {
    if (IslandHandler) IslandHandler->LevelPaths.SetUnlockedMaterial();
    if (auto* animation = GetComponent<Engine::Animation>()) {
        // Reaches its open pose within a frame.
        if (auto* state = animation->State(animation->clip)) state->speed = 999;
        animation->Play();
    }
}

void MapChapterShieldBehaviour::PlayUnlockAnimation() {
    if (IslandHandler) IslandHandler->LevelPaths.SetUnlockedMaterial();
    if (auto* animation = GetComponent<Engine::Animation>()) {
        // Unlock may have left this state at 999, which would make the opening too fast to see.
        if (auto* state = animation->State(animation->clip)) state->speed = 1;
        animation->Play();
    }
    // Issued as the animation starts, without waiting for it to end.
    Commands::Map::UnlockChapterCommand{ChapterId};
}

void MapChapterShieldBehaviour::Start() {
    if (MapManager* manager = AppContext::MapManager.Get()) manager->RegisterMapObject(this);
}

void MapChapterShieldBehaviour::RegisterType() {
    using S = MapChapterShieldBehaviour;
    ENGINE_REGISTER_DERIVED_COMPONENT(S, MapObjectBehaviour, "Game.Map.MapChapterShieldBehaviour",
                                      field("ChapterId", &S::ChapterId), field("Waypoint", &S::Waypoint),
                                      field("IslandHandler", &S::IslandHandler));
}

}  // namespace Game::Map
