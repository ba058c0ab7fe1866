#include "level/levelactions/catalogue/CatalogueTypes.h"

#include "look/effects/EffectBase.h"
#include "engine/scene/ComponentRegistration.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelGridLinks.h"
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

#define CATALOGUE_ACTION(AREA, TYPE, ...)                                                            \
    ENGINE_REGISTER_DERIVED_COMPONENT(AREA::TYPE, LevelActionBase, "Game.Level.LevelActions." #AREA "." #TYPE \
                                      __VA_OPT__(, ) __VA_ARGS__)

namespace Game::Level::LevelActions {

void RegisterLevelActionCatalogueTypes() {
    ENGINE_REGISTER_ENUM(::TutorialId, {"NONE", ::TutorialId::NONE}, {"TUTORIAL_CAMP", ::TutorialId::TUTORIAL_CAMP},
                         {"TUTORIAL_DIG_INTRO", ::TutorialId::TUTORIAL_DIG_INTRO},
                         {"TUTORIAL_CHEST_FOUND", ::TutorialId::TUTORIAL_CHEST_FOUND},
                         {"TUTORIAL_GESTURE_DRAG_CAMERA", ::TutorialId::TUTORIAL_GESTURE_DRAG_CAMERA},
                         {"TUTORIAL_GESTURE_ZOOM_CAMERA", ::TutorialId::TUTORIAL_GESTURE_ZOOM_CAMERA},
                         {"TUTORIAL_TREASURY", ::TutorialId::TUTORIAL_TREASURY});
    ENGINE_REGISTER_RECORD(LaserSources::LaserSourceActivationData, "Game.Level.LevelActions.LaserSources.LaserSourceActivationData",
                           field("Rotation", &LaserSources::LaserSourceActivationData::Rotation),
                           field("IsActivate", &LaserSources::LaserSourceActivationData::IsActivate));
    ENGINE_REGISTER_COMPONENT(Game::Look::EffectBase, "Game.Look.EffectBase");
    ENGINE_REGISTER_DERIVED_COMPONENT(Game::Look::ExplosionEffect, Game::Look::EffectBase, "Game.Look.ExplosionEffect",
                                      field("TimeToAutoDestroy", &Game::Look::ExplosionEffect::TimeToAutoDestroy));

    CATALOGUE_ACTION(Analytics, LevelActionAnalyticsCustomEvent,
                     field("CustomEventName", &Analytics::LevelActionAnalyticsCustomEvent::CustomEventName),
                     field("CustomEventValue", &Analytics::LevelActionAnalyticsCustomEvent::CustomEventValue));
    CATALOGUE_ACTION(Analytics, LevelActionAnalyticsTutorialStep,
                     field("TutorialActionName", &Analytics::LevelActionAnalyticsTutorialStep::TutorialActionName),
                     field("IsFinalTutorialStep", &Analytics::LevelActionAnalyticsTutorialStep::IsFinalTutorialStep));
    CATALOGUE_ACTION(Blocker, LevelActionBlockerActivator, field("Blockers", &Blocker::LevelActionBlockerActivator::Blockers),
                     field("SetToActive", &Blocker::LevelActionBlockerActivator::SetToActive));
    CATALOGUE_ACTION(Camera, LevelActionCameraFocus, field("FocusOnTransform", &Camera::LevelActionCameraFocus::FocusOnTransform));
    CATALOGUE_ACTION(Camera, LevelActionCameraShake);
    CATALOGUE_ACTION(DecorationWaters, LevelActionDecorationWaterSetActive,
                     field("decorationWaters", &DecorationWaters::LevelActionDecorationWaterSetActive::decorationWaters),
                     field("isActive", &DecorationWaters::LevelActionDecorationWaterSetActive::isActive));
    CATALOGUE_ACTION(Decorations, LevelActionDecorationAddState,
                     field("Decorations", &Decorations::LevelActionDecorationAddState::Decorations),
                     field("AddToState", &Decorations::LevelActionDecorationAddState::AddToState),
                     field("StopOnLastIndex", &Decorations::LevelActionDecorationAddState::StopOnLastIndex));
    CATALOGUE_ACTION(Decorations, LevelActionDecorationSetActive,
                     field("Decorations", &Decorations::LevelActionDecorationSetActive::Decorations),
                     field("isActive", &Decorations::LevelActionDecorationSetActive::isActive));
    CATALOGUE_ACTION(Decorations, LevelActionDecorationSetState,
                     field("Decorations", &Decorations::LevelActionDecorationSetState::Decorations),
                     field("StateIndex", &Decorations::LevelActionDecorationSetState::StateIndex));
    CATALOGUE_ACTION(Doors, LevelActionDoorDisable, field("Doors", &Doors::LevelActionDoorDisable::Doors));
    CATALOGUE_ACTION(Doors, LevelActionDoorEnable, field("Doors", &Doors::LevelActionDoorEnable::Doors));
    CATALOGUE_ACTION(Doors, LevelActionDoorToggle, field("Doors", &Doors::LevelActionDoorToggle::Doors));
    CATALOGUE_ACTION(Draggables, LevelActionDraggableMove, field("Draggable", &Draggables::LevelActionDraggableMove::Draggable),
                     field("TargetPosition", &Draggables::LevelActionDraggableMove::TargetPosition));
    CATALOGUE_ACTION(Draggables, LevelActionDraggableSetIsDraggable,
                     field("Draggables", &Draggables::LevelActionDraggableSetIsDraggable::Draggables),
                     field("IsDraggable", &Draggables::LevelActionDraggableSetIsDraggable::IsDraggable));
    CATALOGUE_ACTION(Draggables, LevelActionDraggbaleSwap, field("DraggbaleA", &Draggables::LevelActionDraggbaleSwap::DraggbaleA),
                     field("DraggbaleB", &Draggables::LevelActionDraggbaleSwap::DraggbaleB));
    CATALOGUE_ACTION(Effects, LevelActionSpawnEffect, field("EffectPrefab", &Effects::LevelActionSpawnEffect::EffectPrefab),
                     field("TargetPosition", &Effects::LevelActionSpawnEffect::TargetPosition));
    CATALOGUE_ACTION(FluidValves, LevelActionFluidValveAddVolume, field("Valve", &FluidValves::LevelActionFluidValveAddVolume::Valve),
                     field("AddToValveState", &FluidValves::LevelActionFluidValveAddVolume::AddToValveState),
                     field("StopOnLastIndex", &FluidValves::LevelActionFluidValveAddVolume::StopOnLastIndex));
    CATALOGUE_ACTION(FluidValves, LevelActionFluidValveMaxVolume, field("Valve", &FluidValves::LevelActionFluidValveMaxVolume::Valve));
    CATALOGUE_ACTION(FluidValves, LevelActionFluidValveMinVolume, field("Valve", &FluidValves::LevelActionFluidValveMinVolume::Valve));
    CATALOGUE_ACTION(FluidValves, LevelActionFluidValveSetVolume, field("Valve", &FluidValves::LevelActionFluidValveSetVolume::Valve),
                     field("FluidStateSetTo", &FluidValves::LevelActionFluidValveSetVolume::FluidStateSetTo));
    CATALOGUE_ACTION(LaserFilters, LevelActionLaserFilterSetDraggable,
                     field("LaserFilters", &LaserFilters::LevelActionLaserFilterSetDraggable::LaserFilters),
                     field("IsDraggable", &LaserFilters::LevelActionLaserFilterSetDraggable::IsDraggable));
    CATALOGUE_ACTION(LaserFilters, LevelActionLaserFilterSetRotationable,
                     field("LaserFilters", &LaserFilters::LevelActionLaserFilterSetRotationable::LaserFilters),
                     field("IsRotationable", &LaserFilters::LevelActionLaserFilterSetRotationable::IsRotationable));
    CATALOGUE_ACTION(LaserMirrors, LevelActionLaserMirrorSetDraggable,
                     field("LaserMirrors", &LaserMirrors::LevelActionLaserMirrorSetDraggable::LaserMirrors),
                     field("IsDraggable", &LaserMirrors::LevelActionLaserMirrorSetDraggable::IsDraggable));
    CATALOGUE_ACTION(LaserMirrors, LevelActionLaserMirrorSetRotationable,
                     field("LaserMirrors", &LaserMirrors::LevelActionLaserMirrorSetRotationable::LaserMirrors),
                     field("IsRotationable", &LaserMirrors::LevelActionLaserMirrorSetRotationable::IsRotationable));
    CATALOGUE_ACTION(LaserSenzors, LevelActionLaserSenzorSetActive,
                     field("LaserSenzors", &LaserSenzors::LevelActionLaserSenzorSetActive::LaserSenzors),
                     field("IsActive", &LaserSenzors::LevelActionLaserSenzorSetActive::IsActive));
    CATALOGUE_ACTION(LaserSenzors, LevelActionLaserSenzorSetDraggable,
                     field("LaserSenzors", &LaserSenzors::LevelActionLaserSenzorSetDraggable::LaserSenzors),
                     field("IsDraggable", &LaserSenzors::LevelActionLaserSenzorSetDraggable::IsDraggable));
    CATALOGUE_ACTION(LaserSenzors, LevelActionLaserSenzorSetRotationable,
                     field("LaserSenzors", &LaserSenzors::LevelActionLaserSenzorSetRotationable::LaserSenzors),
                     field("IsRotationable", &LaserSenzors::LevelActionLaserSenzorSetRotationable::IsRotationable));
    CATALOGUE_ACTION(LaserSources, LevelActionLaserSourceSetBeamActivation,
                     field("LaserSource", &LaserSources::LevelActionLaserSourceSetBeamActivation::LaserSource),
                     field("Data", &LaserSources::LevelActionLaserSourceSetBeamActivation::Data));
    CATALOGUE_ACTION(LaserSources, LevelActionLaserSourceSetDraggable,
                     field("LaserSources", &LaserSources::LevelActionLaserSourceSetDraggable::LaserSources),
                     field("IsDraggable", &LaserSources::LevelActionLaserSourceSetDraggable::IsDraggable));
    CATALOGUE_ACTION(LaserSources, LevelActionLaserSourceSetRotationable,
                     field("LaserSources", &LaserSources::LevelActionLaserSourceSetRotationable::LaserSources),
                     field("IsRotationable", &LaserSources::LevelActionLaserSourceSetRotationable::IsRotationable));
    CATALOGUE_ACTION(LevelData, LevelActionLevelDataTileHeightAdd,
                     field("GridPoints", &LevelData::LevelActionLevelDataTileHeightAdd::GridPoints),
                     field("AddToHeight", &LevelData::LevelActionLevelDataTileHeightAdd::AddToHeight));
    CATALOGUE_ACTION(LevelData, LevelActionLevelDataTileHeightSet,
                     field("GridPoints", &LevelData::LevelActionLevelDataTileHeightSet::GridPoints),
                     field("NewHeight", &LevelData::LevelActionLevelDataTileHeightSet::NewHeight));
    CATALOGUE_ACTION(Loot, LevelActionSpawnLoot, field("TargetPosition", &Loot::LevelActionSpawnLoot::TargetPosition),
                     field("LootAreaIds", &Loot::LevelActionSpawnLoot::LootAreaIds),
                     field("LootMaterials", &Loot::LevelActionSpawnLoot::LootMaterials),
                     field("ChestId", &Loot::LevelActionSpawnLoot::ChestId));
    CATALOGUE_ACTION(Npc, LevelActionNPCSetState, field("NPC", &Npc::LevelActionNPCSetState::NPC),
                     field("StateIndex", &Npc::LevelActionNPCSetState::StateIndex));
    CATALOGUE_ACTION(Npc, LevelActionNpcAddState, field("NPC", &Npc::LevelActionNpcAddState::NPC));
    CATALOGUE_ACTION(Npc, LevelActionSpawnNpcToCamp, field("NpcId", &Npc::LevelActionSpawnNpcToCamp::NpcId));
    CATALOGUE_ACTION(Quests, LevelActionSwitchToCamp);
    CATALOGUE_ACTION(RateBox, LevelActionOpenRateBox);
    CATALOGUE_ACTION(Rooms, LevelActionRoomSetVisibility, field("Rooms", &Rooms::LevelActionRoomSetVisibility::Rooms),
                     field("IsVisible", &Rooms::LevelActionRoomSetVisibility::IsVisible));
    CATALOGUE_ACTION(SocketPuzzles, LevelActionSocketPuzzleStart,
                     field("SocketPuzzle", &SocketPuzzles::LevelActionSocketPuzzleStart::SocketPuzzle));
    CATALOGUE_ACTION(SpecialOffer, LevelActionUnlockSpecialOfferPopup);
    CATALOGUE_ACTION(Tiles, LevelActionTileDigger, field("Tiles", &Tiles::LevelActionTileDigger::Tiles),
                     field("IsInstant", &Tiles::LevelActionTileDigger::IsInstant),
                     field("IsWithLoot", &Tiles::LevelActionTileDigger::IsWithLoot));
    CATALOGUE_ACTION(TriggerFloors, LevelActionTriggerFloorLock,
                     field("TriggerFloors", &TriggerFloors::LevelActionTriggerFloorLock::TriggerFloors),
                     field("Lock", &TriggerFloors::LevelActionTriggerFloorLock::Lock));
    CATALOGUE_ACTION(TriggerLevers, LevelActionTriggerLeverLock, field("Levers", &TriggerLevers::LevelActionTriggerLeverLock::Levers),
                     field("Lock", &TriggerLevers::LevelActionTriggerLeverLock::Lock));
    CATALOGUE_ACTION(TriggerLevers, LevelActionTriggerLeverOpen, field("Levers", &TriggerLevers::LevelActionTriggerLeverOpen::Levers));
    CATALOGUE_ACTION(Tutorial, LevelActionStartTutorial, field("TutorialId", &Tutorial::LevelActionStartTutorial::TutorialId));
}

}  // namespace Game::Level::LevelActions
