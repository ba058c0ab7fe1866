/*
 * Declares the look's shader names to the engine, then registers its component types by calling
 * each type's own RegisterType. The four kConvertShaderName constants come from LevelRoomModule,
 * so changing one there changes what is declared here. Nothing is created or drawn; the work is
 * one pass of calls in a fixed order.
 */
#include "look/LookComponentTypes.h"

#include "engine/render/Shader.h"
#include "look/camp/CampRoomModule.h"
#include "look/effects/AnimationAutoRotator.h"
#include "look/effects/AnimationFloatingMarker.h"
#include "look/lighting/Editor_UnlitLighting.h"
#include "look/lighting/FakeCameraShadowHandler.h"
#include "look/lighting/MaterialConfig.h"
#include "look/lighting/Runtime_MaterialListManager.h"
#include "look/room/LevelRoomModule.h"
#include "look/room/RoomFocusFollower.h"
#include "look/room/RoomLookCue.h"
#include "look/scene/AnimationEventParticleSystems.h"
#include "look/scene/AssetCustomAnimationBase.h"
#include "look/scene/AssetCustomAnimationWater.h"
#include "look/scene/CameraBillboard.h"
#include "look/scene/ParticleSystemHandler.h"
#include "look/scene/RopeHandler.h"

namespace Game::Look {

// A new component that scenes name needs its own line below, placed after the line of its base
// type. A new shader named by a packaged scene belongs in the list at the top, or the material fix
// logs it as missing.
void RegisterComponentTypes() {
    using Room = Game::Level::LevelRoomModule;
    // Every shader a packaged scene names: the material fix logs the others as missing.
    for (const char* shader : {"Level/Tile", "Level/TileText", "Level/Water", "Camp/Room", "Strata/DraggableGhost",
                               Room::kConvertShaderName, Room::kConvertShaderNameTree, Room::kConvertShaderNameTransparent,
                               Room::kConvertShaderNameMirror})
        Engine::Shader::Declare(shader);
    AnimationAutoRotator::RegisterType();
    AnimationFloatingMarker::RegisterType();
    // Registered ahead of AssetCustomAnimationWater, keeping the base-first order.
    AssetCustomAnimationBase::RegisterType();
    AssetCustomAnimationWater::RegisterType();
    ParticleSystemHandler::RegisterType();
    AnimationEventParticleSystems::RegisterType();
    CameraBillboard::RegisterType();
    RopeHandler::RegisterType();
    CampRoomModule::RegisterType();
    Room::RegisterType();
    RoomLookCue::RegisterType();
    RoomFocusFollower::RegisterType();
    Editor_UnlitLighting::RegisterType();
    Utils::MaterialConfig::RegisterType();
    Runtime_MaterialListManager::RegisterType();
    FakeCameraShadowHandler::RegisterType();
}

}  // namespace Game::Look
