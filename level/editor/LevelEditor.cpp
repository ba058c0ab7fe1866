/*
 * Registers the level editor component with its prefabs, holder transforms, light and MAX_SIZE as
 * scene fields; no geometry is generated here.
 */
#include "level/editor/LevelEditor.h"

#include "engine/scene/ComponentRegistration.h"

namespace Game::Level::LevelEditor {

void LevelEditor::RegisterType() {
    using Editor = LevelEditor;
    // MAX_SIZE is spelled like a constant but is an ordinary member, so each editor in a scene can
    // have its own value; a new instance starts with 60.
    ENGINE_REGISTER_COMPONENT(Editor, "Game.Level.LevelEditor.LevelEditor", field("ThemePrefab", &Editor::ThemePrefab),
                              field("LevelEditorTilePrefab", &Editor::LevelEditorTilePrefab),
                              field("LevelRoomHandlerPrefab", &Editor::LevelRoomHandlerPrefab),
                              field("HolderTarget", &Editor::HolderTarget), field("HolderSource", &Editor::HolderSource),
                              field("HolderTargetOverride", &Editor::HolderTargetOverride),
                              field("HolderLogicPart", &Editor::HolderLogicPart),
                              field("HolderSetupRooms", &Editor::HolderSetupRooms),
                              field("SetupLight", &Editor::SetupLight), field("MAX_SIZE", &Editor::MAX_SIZE));
}

}  // namespace Game::Level::LevelEditor
