#include "look/LookComponentTypes.h"

#include "engine/render/Shader.h"
#include "look/lighting/Editor_UnlitLighting.h"
#include "look/lighting/FakeCameraShadowHandler.h"
#include "look/lighting/MaterialConfig.h"
#include "look/lighting/Runtime_MaterialListManager.h"
#include "look/room/LevelRoomModule.h"
#include "look/room/RoomLookCue.h"

namespace Game::Look {

void RegisterComponentTypes() {
    using Room = Game::Level::LevelRoomModule;
    // Every shader a packaged scene names: the material fix logs the others as missing.
    for (const char* shader : {"Level/Tile", "Level/TileText", "Level/Water", "Camp/Room", "Strata/DraggableGhost",
                               Room::kConvertShaderName, Room::kConvertShaderNameTree, Room::kConvertShaderNameTransparent,
                               Room::kConvertShaderNameMirror})
        Engine::Shader::Declare(shader);
    Room::RegisterType();
    RoomLookCue::RegisterType();
    Editor_UnlitLighting::RegisterType();
    Utils::MaterialConfig::RegisterType();
    Runtime_MaterialListManager::RegisterType();
    FakeCameraShadowHandler::RegisterType();
}

}  // namespace Game::Look
