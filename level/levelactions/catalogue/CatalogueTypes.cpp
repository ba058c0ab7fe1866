/*
 * Registers the catalogue's level actions, one explicit call per type, together with a data type
 * and two effect types. The function keeps no state and checks nothing: an action left out of the
 * list is not registered here, so adding one means adding its line and, for a new area, perhaps
 * its header. After the first three calls the list runs alphabetically by area, the namespace in
 * front of the class name. LevelActionBase, which CATALOGUE_ACTION names as the base, is not
 * registered by this function.
 */
#include "level/levelactions/catalogue/CatalogueTypes.h"

#include "look/effects/EffectBase.h"
#include "look/effects/ExplosionEffect.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/decorations/LevelDecorationWaterBehaviour.h"
#include "level/decorations/LevelFluidValveBehaviour.h"
#include "level/draggables/LevelDraggableBehaviour.h"
#include "level/lasers/LevelLaserBeamFilterBehaviour.h"
#include "level/lasers/LevelLaserBeamSenzorBehaviour.h"
#include "level/lasers/LevelLaserMirrorBehaviour.h"
#include "level/lasers/LevelLaserSourceBehaviour.h"
#include "level/levelactions/catalogue/GameActions.h"
#include "level/levelactions/catalogue/LaserActions.h"
#include "level/levelactions/catalogue/PieceActions.h"
#include "level/levelactions/catalogue/TileActions.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/puzzles/LevelSocketPuzzleBehaviour.h"
#include "level/triggers/LevelTriggerFloorBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"

namespace Game::Level::LevelActions {

void RegisterLevelActionCatalogueTypes() {
    // Stands outside the alphabetical run, ahead of the LaserSources actions further down.
    LaserSources::LaserSourceActivationData::RegisterType();
    // These two are not level actions: they come from Game::Look, with EffectBase ahead of
    // ExplosionEffect.
    Game::Look::EffectBase::RegisterType();
    Game::Look::ExplosionEffect::RegisterType();
    Analytics::LevelActionAnalyticsCustomEvent::RegisterType();
    Analytics::LevelActionAnalyticsTutorialStep::RegisterType();
    Blocker::LevelActionBlockerActivator::RegisterType();
    // Camera is also the area of LevelActionSequence, which RegisterStatefulLevelActionTypes
    // registers, so look in both functions before adding a Camera type.
    Camera::LevelActionCameraFocus::RegisterType();
    Camera::LevelActionCameraShake::RegisterType();
    DecorationWaters::LevelActionDecorationWaterSetActive::RegisterType();
    Decorations::LevelActionDecorationAddState::RegisterType();
    Decorations::LevelActionDecorationSetActive::RegisterType();
    // PuzzleLevelActions.h declares the same short name directly in LevelActions, as it does for
    // LevelActionDoorEnable; the area prefix tells the two names apart.
    Decorations::LevelActionDecorationSetState::RegisterType();
    Doors::LevelActionDoorDisable::RegisterType();
    Doors::LevelActionDoorEnable::RegisterType();
    Doors::LevelActionDoorToggle::RegisterType();
    Draggables::LevelActionDraggableMove::RegisterType();
    Draggables::LevelActionDraggableSetIsDraggable::RegisterType();
    // CATALOGUE_ACTION turns the class name into text, so with that macro this spelling is part of
    // the registered type name and renaming the class would change it.
    Draggables::LevelActionDraggbaleSwap::RegisterType();
    Effects::LevelActionSpawnEffect::RegisterType();
    FluidValves::LevelActionFluidValveAddVolume::RegisterType();
    FluidValves::LevelActionFluidValveMaxVolume::RegisterType();
    FluidValves::LevelActionFluidValveMinVolume::RegisterType();
    FluidValves::LevelActionFluidValveSetVolume::RegisterType();
    LaserFilters::LevelActionLaserFilterSetDraggable::RegisterType();
    LaserFilters::LevelActionLaserFilterSetRotationable::RegisterType();
    LaserMirrors::LevelActionLaserMirrorSetDraggable::RegisterType();
    LaserMirrors::LevelActionLaserMirrorSetRotationable::RegisterType();
    LaserSenzors::LevelActionLaserSenzorSetActive::RegisterType();
    LaserSenzors::LevelActionLaserSenzorSetDraggable::RegisterType();
    LaserSenzors::LevelActionLaserSenzorSetRotationable::RegisterType();
    LaserSources::LevelActionLaserSourceSetBeamActivation::RegisterType();
    LaserSources::LevelActionLaserSourceSetDraggable::RegisterType();
    LaserSources::LevelActionLaserSourceSetRotationable::RegisterType();
    LevelData::LevelActionLevelDataTileHeightAdd::RegisterType();
    LevelData::LevelActionLevelDataTileHeightSet::RegisterType();
    Loot::LevelActionSpawnLoot::RegisterType();
    // Npc is the area and NPC part of the class name: the macro's pattern gives
    // "Game.Level.LevelActions.Npc.LevelActionNPCSetState", with both spellings kept.
    Npc::LevelActionNPCSetState::RegisterType();
    Npc::LevelActionNpcAddState::RegisterType();
    Npc::LevelActionSpawnNpcToCamp::RegisterType();
    Quests::LevelActionSwitchToCamp::RegisterType();
    RateBox::LevelActionOpenRateBox::RegisterType();
    Rooms::LevelActionRoomSetVisibility::RegisterType();
    SocketPuzzles::LevelActionSocketPuzzleStart::RegisterType();
    SpecialOffer::LevelActionUnlockSpecialOfferPopup::RegisterType();
    Tiles::LevelActionTileDigger::RegisterType();
    TriggerFloors::LevelActionTriggerFloorLock::RegisterType();
    TriggerLevers::LevelActionTriggerLeverLock::RegisterType();
    TriggerLevers::LevelActionTriggerLeverOpen::RegisterType();
    Tutorial::LevelActionStartTutorial::RegisterType();
}

}  // namespace Game::Level::LevelActions
