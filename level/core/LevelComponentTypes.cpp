/*
 * Runs the static RegisterType of each component class the level world uses, so a single call
 * makes the whole set known to the scene system. The details stay with the classes: LevelHelper's,
 * for one, gives the name "Game.Level.LevelHelper" and lists the fields tied to it. The list is
 * written by hand, so a new level component needs both its include and its own line in the
 * function.
 */
#include "level/core/LevelComponentTypes.h"

#include "actors/ActorBase.h"
#include "level/components/ContentField.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelPickupBehaviour.h"
#include "level/components/LevelRoomBehaviour.h"
#include "level/components/LevelLadderBehaviour.h"
#include "level/components/LevelTeleportBehaviour.h"
#include "level/components/LevelTileBlockerBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "look/level/TileTextHandler.h"
#include "level/core/LevelHelper.h"
#include "level/components/LevelEntranceBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/components/LevelPathMarkers.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/core/LevelManager.h"
#include "level/editor/LevelEditorComponentTypes.h"

namespace Game::Level {

void RegisterLevelComponentTypes() {
    using namespace Components;
    LevelManager::RegisterType();
    LevelHelper::RegisterType();
    LevelBaseComponentBehaviour::RegisterType();
    Actors::ActorBase::RegisterType();
    LevelGridPointBehaviour::RegisterType();
    LevelEntranceBehaviour::RegisterType();
    LevelPlayerBehaviour::RegisterType();
    LevelTileBehaviour::RegisterType();
    TileTextHandler::RegisterType();
    LevelRoomBehaviour::RegisterType();
    LevelLadderBehaviour::RegisterType();
    LevelTeleportBehaviour::RegisterType();
    LevelTileBlockerBehaviour::RegisterType();
    LevelDoorBehaviour::RegisterType();
    LevelPickupBehaviour::RegisterType();
    DraggablePathBehaviour::RegisterType();
    TutorialArrowBehaviour::RegisterType();
    // The editor's component types sit behind a function of their own, so additions to them belong
    // there and not in this list.
    RegisterLevelEditorComponentTypes();
}

}  // namespace Game::Level
