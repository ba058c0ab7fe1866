/*
 * Gathers the registrations of the design-time components into one call.
 */
#include "level/editor/LevelEditorComponentTypes.h"

#include "level/editor/CreatorHelpers.h"
#include "level/editor/DeveloperNote.h"
#include "level/editor/LevelEditor.h"
#include "level/editor/LevelEditorTile.h"

namespace Game::Level {

void RegisterLevelEditorComponentTypes() {
    // Also registers the enum and the config record that the tile's fields use.
    LevelEditorTile::RegisterType();
    LevelEditorTheme::RegisterType();
    // The first name is the namespace, the second the class.
    LevelEditor::LevelEditor::RegisterType();
    CreatorHelpers::CreatorHelperRoom::RegisterType();
    CreatorHelpers::CreatorHelperWall::RegisterType();
    ::DeveloperNote::RegisterType();
}

}  // namespace Game::Level
