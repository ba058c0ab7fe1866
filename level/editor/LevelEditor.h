#pragma once
// The design-time level editor: turns the tile markers under `HolderSource` into level
// geometry from the theme's asset lists (`strata-level generate` runs it on a scene file).
// At run time it does nothing.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/scene/AssetRef.h"

namespace Game::Level::LevelEditor {

enum class WallSize { SMALL = 0, MEDIUM = 1, LARGE = 2 };
enum class WallType { CORNER = 0, HORIZONTAL = 1, VERTICAL = 2 };

class LevelEditor : public Engine::Component {
public:
    static void RegisterType();
    // A template whose root carries a LevelEditorTheme.
    Engine::TemplateRef ThemePrefab;
    Engine::TemplateRef LevelEditorTilePrefab;
    Engine::TemplateRef LevelRoomHandlerPrefab;
    Engine::Handle<Engine::Transform> HolderTarget;
    Engine::Handle<Engine::Transform> HolderSource;
    Engine::Handle<Engine::Transform> HolderTargetOverride;
    Engine::Handle<Engine::Transform> HolderLogicPart;
    Engine::Handle<Engine::Transform> HolderSetupRooms;
    // The scene's lighting set-up; any component, as its type is not built yet.
    Engine::Handle<Engine::Component> SetupLight;
    int MAX_SIZE = 60;
};

}  // namespace Game::Level::LevelEditor
