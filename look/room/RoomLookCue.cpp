/*
 * Turns an animation event into two transitions on the room look. StartCue searches the scenes for
 * room modules and passes its own three fields to each one marked as master; without a master
 * nothing happens.
 */
#include "look/room/RoomLookCue.h"

#include "engine/animation/AnimationData.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneManager.h"
#include "look/room/LevelRoomModule.h"

namespace Game::Look {

void RoomLookCue::StartCue(int) {
    // The room look lives in the level's graphics scene, which no reference of this scene reaches.
    for (Game::Level::LevelRoomModule* room : Engine::SceneManager::FindObjectsOfType<Game::Level::LevelRoomModule>())
        if (room->UniqueMaterials_IsMaster) {
            // Both calls only start routines, so light and colour change side by side over the
            // same Duration.
            room->Call_ChangeMainLighting(LightingMultiply, Duration, false);
            room->Call_ChangeAmbientColor(AmbientColor, Duration, false);
        }
}

void RoomLookCue::RegisterType() {
    ENGINE_REGISTER_COMPONENT(RoomLookCue, "Game.Look.RoomLookCue", field("LightingMultiply", &RoomLookCue::LightingMultiply),
                              field("AmbientColor", &RoomLookCue::AmbientColor), field("Duration", &RoomLookCue::Duration));
    ENGINE_REGISTER_ANIMATION_EVENT(RoomLookCue, "RoomLookCue", &RoomLookCue::StartCue);
}

}  // namespace Game::Look
