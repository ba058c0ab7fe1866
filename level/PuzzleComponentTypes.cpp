/*
 * Gathers the type registrations of the level's puzzle pieces, so a caller needs one call and none
 * of the pieces' headers. It keeps no state of its own: it runs the static RegisterType functions
 * one after another, plus one helper for the action catalogue. Records are listed ahead of the
 * component they are grouped with, as NpcState is ahead of LevelNPCBehaviour. A new piece needs
 * both its include and its call.
 */
#include "level/PuzzleComponentTypes.h"

#include "gamestate/commands/level/LevelActionBase.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "level/components/ContentField.h"
#include "level/conditions/LevelConditionBehaviour.h"
#include "level/animationevents/AnimationEventCameraBehaviour.h"
#include "level/animationevents/AnimationEventGameConfigBehaviour.h"
#include "level/decorations/DecorationButterfly.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/decorations/LevelDecorationPathBehaviour.h"
#include "level/decorations/LevelDecorationWaterBehaviour.h"
#include "level/decorations/LevelFluidBehaviour.h"
#include "level/decorations/LevelFluidValveBehaviour.h"
#include "level/draggables/LevelDraggableBehaviour.h"
#include "level/lasers/LaserBeamBehaviour.h"
#include "level/lasers/LevelLaserBeamFilterBehaviour.h"
#include "level/lasers/LevelLaserBeamSenzorBehaviour.h"
#include "level/lasers/LevelLaserMirrorBehaviour.h"
#include "level/lasers/LevelLaserPieceBehaviour.h"
#include "level/lasers/LevelLaserSourceBehaviour.h"
#include "level/levelactions/LevelActionLaserSenzorBase.h"
#include "level/levelactions/LevelActionLaserSenzorByCombination.h"
#include "level/levelactions/LevelActionLaserSenzorByLaserType.h"
#include "level/levelactions/LevelActionSetupBase.h"
#include "level/levelactions/LevelActionSetupLootArea.h"
#include "level/levelactions/LevelActionSpecialBase.h"
#include "level/levelactions/LevelActionSpecials.h"
#include "level/levelactions/LevelActionTileDestroyed.h"
#include "level/levelactions/LevelActionTriggerFloorPlatform.h"
#include "level/levelactions/LevelActionTriggerFloorPlatformBase.h"
#include "level/levelactions/catalogue/CatalogueTypes.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/npcs/LevelSignBehaviour.h"
#include "level/npcs/TextData.h"
#include "level/puzzles/LevelSocketPuzzleBehaviour.h"
#include "level/puzzles/LevelSocketPuzzleCombinationLockBehaviour.h"
#include "level/triggers/LevelTriggerAreaBehaviour.h"
#include "level/triggers/LevelTriggerFloorBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"

namespace Game::Level {

void RegisterPuzzleComponentTypes() {
    using namespace Components;
    using namespace LevelActions;

    LaserBeamBehaviour::RegisterType();
    LevelLaserPieceBehaviour::RegisterType();
    LevelLaserSourceBehaviour::RegisterType();
    LevelLaserMirrorBehaviour::RegisterType();
    LevelLaserBeamFilterBehaviour::RegisterType();
    LevelLaserBeamSenzorBehaviour::RegisterType();
    // These two records precede the actions they are named after, which follow a few calls later.
    LevelActionLaserSenzorByLaserTypeData::RegisterType();
    LevelActionTriggerFloorPlatformData::RegisterType();
    LevelActionSpecialBase::RegisterType();
    // The sensor and floor platform bases have registrations of their own, apart from those of the
    // actions named after them; one call does not stand in for the other.
    LevelActionLaserSenzorBase::RegisterType();
    LevelActionLaserSenzorByLaserType::RegisterType();
    LevelActionTriggerFloorPlatformBase::RegisterType();
    LevelActionTriggerFloorPlatform::RegisterType();
    // Comes after several other level actions, so a type's position in this list says nothing
    // about inheritance.
    LevelActionBase::RegisterType();
    // The one call here that is not a type's own RegisterType: it covers the catalogue's actions
    // as a group.
    RegisterLevelActionCatalogueTypes();
    LevelTriggerFloorBehaviour::RegisterType();
    LevelTriggerLeverBehaviour::RegisterType();
    // The conditions, the material pair and the action record lead up to
    // LevelTriggerAreaBehaviour, which closes this group.
    TriggerAreaConditionDoor::RegisterType();
    TriggerAreaConditionDecoration::RegisterType();
    TriggerAreaConditionFloorBehaviour::RegisterType();
    // A different type from TextDataMaterialPair further down; each needs its own registration.
    Definition::MaterialPair::RegisterType();
    LevelActionTriggerAreaData::RegisterType();
    LevelTriggerAreaBehaviour::RegisterType();
    // Six condition records come first, then ConditionData, then the behaviour. A further kind of
    // condition record needs its own line, since none of these calls covers another.
    ConditionNpcData::RegisterType();
    ConditionTriggerLeverData::RegisterType();
    ConditionTriggerFloorData::RegisterType();
    ConditionTriggerAreaData::RegisterType();
    ConditionFluidValveData::RegisterType();
    ConditionDecorationData::RegisterType();
    ConditionData::RegisterType();
    LevelConditionBehaviour::RegisterType();
    // Runs from the inside out: the text's material pair, the text, the NPC state and then the
    // NPC.
    TextDataMaterialPair::RegisterType();
    TextData::RegisterType();
    NpcState::RegisterType();
    LevelNPCBehaviour::RegisterType();
    LevelSignBehaviour::RegisterType();
    LevelDecorationPathBehaviour::RegisterType();
    DecorationState::RegisterType();
    LevelDecorationBehaviour::RegisterType();
    DecorationButterfly::RegisterType();
    // This call and the next also bind animation event names to methods, so dropping one loses
    // events such as LockCamera or SpeedGameTurnOn as well as the component. The prefix is needed
    // because the using lines above do not open that namespace.
    AnimationEvents::AnimationEventCameraBehaviour::RegisterType();
    AnimationEvents::AnimationEventGameConfigBehaviour::RegisterType();
    LevelDecorationWaterBehaviour::RegisterType();
    LevelFluidBehaviour::RegisterType();
    LevelFluidValveBehaviour::RegisterType();
    LevelDraggableBehaviour::RegisterType();
    LevelSocketPuzzleBehaviour::RegisterType();
    // Belongs to the combination lock below, not to the plain socket puzzle above.
    LockCombinationsData::RegisterType();
    LevelSocketPuzzleCombinationLockBehaviour::RegisterType();
    // Record before action again, as with the laser-type variant near the top.
    LevelActionLaserSenzorByCombinationData::RegisterType();
    LevelActionLaserSenzorByCombination::RegisterType();
    LevelActionTileDestroyed::RegisterType();
    LevelActionSetupBase::RegisterType();
    LevelActionSetupLootArea::RegisterType();
}

}  // namespace Game::Level
