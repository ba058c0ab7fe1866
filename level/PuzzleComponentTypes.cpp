#include "level/PuzzleComponentTypes.h"

#include "engine/scene/ComponentRegistration.h"
#include "level/components/ContentField.h"
#include "level/conditions/LevelConditionBehaviour.h"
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
#include "level/lasers/LevelLaserSourceBehaviour.h"
#include "level/levelactions/LevelActionSpecials.h"
#include "level/levelactions/catalogue/CatalogueTypes.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/npcs/LevelSignBehaviour.h"
#include "level/puzzles/LevelSocketPuzzleCombinationLockBehaviour.h"
#include "level/triggers/LevelTriggerAreaBehaviour.h"
#include "level/triggers/LevelTriggerFloorBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"

namespace Game::Level {

void RegisterPuzzleComponentTypes() {
    using namespace Components;
    using namespace LevelActions;
    using Actors::ActorBase;

    ENGINE_REGISTER_ENUM(RotationSide, {"FRONT", RotationSide::FRONT}, {"RIGHT", RotationSide::RIGHT},
                         {"BACK", RotationSide::BACK}, {"LEFT", RotationSide::LEFT});
    ENGINE_REGISTER_ENUM(::LaserBeamType, {"WHITE", ::LaserBeamType::WHITE}, {"RED", ::LaserBeamType::RED},
                         {"GREEN", ::LaserBeamType::GREEN}, {"BLUE", ::LaserBeamType::BLUE},
                         {"YELLOW", ::LaserBeamType::YELLOW});
    ENGINE_REGISTER_ENUM(Actors::DragDirection, {"ALL", Actors::DragDirection::ALL},
                         {"HORIZONTAL", Actors::DragDirection::HORIZONTAL}, {"VERTICAL", Actors::DragDirection::VERTICAL});
    ENGINE_REGISTER_ENUM(PlayerTriggerAnimationType, {"DEFAULT", PlayerTriggerAnimationType::DEFAULT},
                         {"BUTTON", PlayerTriggerAnimationType::BUTTON});
    ENGINE_REGISTER_ENUM(HorizontalSide, {"Left", HorizontalSide::Left}, {"Right", HorizontalSide::Right});
    ENGINE_REGISTER_ENUM(NpcEmoticon, {"NONE", NpcEmoticon::NONE}, {"Normal", NpcEmoticon::Normal},
                         {"Sad", NpcEmoticon::Sad}, {"Angry", NpcEmoticon::Angry}, {"AfraidOf", NpcEmoticon::AfraidOf},
                         {"Talk", NpcEmoticon::Talk}, {"QuestNew", NpcEmoticon::QuestNew},
                         {"QuestFinished", NpcEmoticon::QuestFinished});

    // ---- lasers
    ENGINE_REGISTER_COMPONENT(LaserBeamBehaviour, "Game.Level.Components.LaserBeamBehaviour",
                              field("LaserBeamType", &LaserBeamBehaviour::LaserBeamType),
                              field("LineRenderer", &LaserBeamBehaviour::LineRenderer),
                              field("PointA", &LaserBeamBehaviour::PointA), field("PointB", &LaserBeamBehaviour::PointB));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserPieceBehaviour, ActorBase, "Game.Level.Components.LevelLaserPieceBehaviour",
                                      field("DragDirection", &LevelLaserPieceBehaviour::DragDirection),
                                      field("ShowRotationMarker", &LevelLaserPieceBehaviour::ShowRotationMarker),
                                      field("HighlightPrefab", &LevelLaserPieceBehaviour::HighlightPrefab),
                                      field("ActiveActorParticlePrefab", &LevelLaserPieceBehaviour::ActiveActorParticlePrefab),
                                      field("ActiveActorParticle", &LevelLaserPieceBehaviour::ActiveActorParticle),
                                      field("Highlight", &LevelLaserPieceBehaviour::Highlight),
                                      field("BeamHolder", &LevelLaserPieceBehaviour::BeamHolder));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserSourceBehaviour, LevelLaserPieceBehaviour,
                                      "Game.Level.Components.LevelLaserSourceBehaviour",
                                      field("GlowActiveGO", &LevelLaserSourceBehaviour::GlowActiveGO),
                                      field("Content", &LevelLaserSourceBehaviour::Content));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserMirrorBehaviour, LevelLaserPieceBehaviour,
                                      "Game.Level.Components.LevelLaserMirrorBehaviour",
                                      field("Content", &LevelLaserMirrorBehaviour::Content));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserBeamFilterBehaviour, LevelLaserPieceBehaviour,
                                      "Game.Level.Components.LevelLaserBeamFilterBehaviour",
                                      field("Content", &LevelLaserBeamFilterBehaviour::Content));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserBeamSenzorBehaviour, LevelLaserPieceBehaviour,
                                      "Game.Level.Components.LevelLaserBeamSenzorBehaviour",
                                      field("LevelActionsSpecials", &LevelLaserBeamSenzorBehaviour::LevelActionsSpecials),
                                      field("Content", &LevelLaserBeamSenzorBehaviour::Content));

    // ---- special actions of sensors and floors
    ENGINE_REGISTER_RECORD(LevelActionLaserSenzorByLaserTypeData, "Game.Level.LevelActions.LevelActionLaserSenzorByLaserTypeData",
                           field("LaserBeamType", &LevelActionLaserSenzorByLaserTypeData::LaserBeamType),
                           field("ActionsOnEnter", &LevelActionLaserSenzorByLaserTypeData::ActionsOnEnter),
                           field("ActionsOnExit", &LevelActionLaserSenzorByLaserTypeData::ActionsOnExit));
    ENGINE_REGISTER_RECORD(LevelActionTriggerFloorPlatformData, "Game.Level.LevelActions.LevelActionTriggerFloorPlatformData",
                           field("ActorComponent", &LevelActionTriggerFloorPlatformData::ActorComponent),
                           field("ActorComponents", &LevelActionTriggerFloorPlatformData::ActorComponents),
                           field("ActionsOnEnter", &LevelActionTriggerFloorPlatformData::ActionsOnEnter),
                           field("ActionsOnExit", &LevelActionTriggerFloorPlatformData::ActionsOnExit));
    ENGINE_REGISTER_COMPONENT(LevelActionSpecialBase, "Game.Level.LevelActions.LevelActionSpecialBase",
                              field("Description", &LevelActionSpecialBase::Description));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionLaserSenzorBase, LevelActionSpecialBase,
                                      "Game.Level.LevelActions.LevelActionLaserSenzorBase");
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionLaserSenzorByLaserType, LevelActionLaserSenzorBase,
                                      "Game.Level.LevelActions.LevelActionLaserSenzorByLaserType",
                                      field("LevelActionLaserSenzorData", &LevelActionLaserSenzorByLaserType::LevelActionLaserSenzorData));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionTriggerFloorPlatformBase, LevelActionSpecialBase,
                                      "Game.Level.LevelActions.LevelActionTriggerFloorPlatformBase");
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionTriggerFloorPlatform, LevelActionTriggerFloorPlatformBase,
                                      "Game.Level.LevelActions.LevelActionTriggerFloorPlatform",
                                      field("LevelActionDraggablePlatformData", &LevelActionTriggerFloorPlatform::LevelActionDraggablePlatformData));

    // ---- the one-shot level actions
    ENGINE_REGISTER_COMPONENT(LevelActionBase, "Game.Level.LevelActions.LevelActionBase",
                              field("Description", &LevelActionBase::Description));
    RegisterLevelActionCatalogueTypes();

    // ---- trigger floors, levers and areas
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTriggerFloorBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelTriggerFloorBehaviour",
                                      field("LevelActionsSpecial", &LevelTriggerFloorBehaviour::LevelActionsSpecial),
                                      field("Content", &LevelTriggerFloorBehaviour::Content),
                                      field("ParticleCorrectPrefab", &LevelTriggerFloorBehaviour::ParticleCorrectPrefab),
                                      field("ParticleIncorrectPrefab", &LevelTriggerFloorBehaviour::ParticleIncorrectPrefab));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTriggerLeverBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelTriggerLeverBehaviour",
                                      field("LevelActions", &LevelTriggerLeverBehaviour::LevelActions),
                                      field("LevelActionsOnActivated", &LevelTriggerLeverBehaviour::LevelActionsOnActivated),
                                      field("LevelActionsOnDeactivated", &LevelTriggerLeverBehaviour::LevelActionsOnDeactivated),
                                      field("Content", &LevelTriggerLeverBehaviour::Content),
                                      field("HighlightPrefab", &LevelTriggerLeverBehaviour::HighlightPrefab),
                                      field("PlayerAnimationType", &LevelTriggerLeverBehaviour::PlayerAnimationType),
                                      field("Highlight", &LevelTriggerLeverBehaviour::Highlight));
    ENGINE_REGISTER_RECORD(TriggerAreaConditionDoor, "Game.Level.Components.TriggerAreaConditionDoor",
                           field("Door", &TriggerAreaConditionDoor::Door),
                           field("ShouldBeOpened", &TriggerAreaConditionDoor::ShouldBeOpened));
    ENGINE_REGISTER_RECORD(TriggerAreaConditionDecoration, "Game.Level.Components.TriggerAreaConditionDecoration",
                           field("Decoration", &TriggerAreaConditionDecoration::Decoration),
                           field("ShoulBeActive", &TriggerAreaConditionDecoration::ShoulBeActive));
    ENGINE_REGISTER_RECORD(TriggerAreaConditionFloorBehaviour, "Game.Level.Components.TriggerAreaConditionFloorBehaviour",
                           field("TriggerFloor", &TriggerAreaConditionFloorBehaviour::TriggerFloor),
                           field("ShouldBeActive", &TriggerAreaConditionFloorBehaviour::ShouldBeActive));
    ENGINE_REGISTER_RECORD(Definition::MaterialPair, "Definition.MaterialPair", field("Id", &Definition::MaterialPair::Id),
                           field("Amount", &Definition::MaterialPair::Amount));
    ENGINE_REGISTER_RECORD(LevelActionTriggerAreaData, "Game.Level.Components.LevelActionTriggerAreaData",
                           field("ActorComponent", &LevelActionTriggerAreaData::ActorComponent),
                           field("ActionsOnEnter", &LevelActionTriggerAreaData::ActionsOnEnter),
                           field("ActionsOnExit", &LevelActionTriggerAreaData::ActionsOnExit),
                           field("ConditionDoors", &LevelActionTriggerAreaData::ConditionDoors),
                           field("ConditionDecorations", &LevelActionTriggerAreaData::ConditionDecorations),
                           field("ConditionTriggerFloors", &LevelActionTriggerAreaData::ConditionTriggerFloors),
                           field("ConditionMaterials", &LevelActionTriggerAreaData::ConditionMaterials),
                           field("IsHeightConditioned", &LevelActionTriggerAreaData::IsHeightConditioned),
                           field("MinHeight", &LevelActionTriggerAreaData::MinHeight),
                           field("MaxHeight", &LevelActionTriggerAreaData::MaxHeight),
                           field("IsMaxHeightIncluded", &LevelActionTriggerAreaData::IsMaxHeightIncluded),
                           field("IsInArea", &LevelActionTriggerAreaData::IsInArea));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTriggerAreaBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelTriggerAreaBehaviour",
                                      field("Tiles", &LevelTriggerAreaBehaviour::Tiles),
                                      field("LevelActionTriggerAreaData", &LevelTriggerAreaBehaviour::LevelActionTriggerAreaData),
                                      field("Content", &LevelTriggerAreaBehaviour::Content));

    // ---- conditions
    ENGINE_REGISTER_RECORD(ConditionNpcData, "Game.Level.Components.ConditionNpcData", field("Npc", &ConditionNpcData::Npc),
                           field("NpcState", &ConditionNpcData::NpcState));
    ENGINE_REGISTER_RECORD(ConditionTriggerLeverData, "Game.Level.Components.ConditionTriggerLeverData",
                           field("TriggerLever", &ConditionTriggerLeverData::TriggerLever),
                           field("IsActivated", &ConditionTriggerLeverData::IsActivated),
                           field("IsUsedAtLeastOnce", &ConditionTriggerLeverData::IsUsedAtLeastOnce));
    ENGINE_REGISTER_RECORD(ConditionTriggerFloorData, "Game.Level.Components.ConditionTriggerFloorData",
                           field("TriggerFloor", &ConditionTriggerFloorData::TriggerFloor),
                           field("IsActivated", &ConditionTriggerFloorData::IsActivated),
                           field("IsUsedAtLeastOnce", &ConditionTriggerFloorData::IsUsedAtLeastOnce));
    ENGINE_REGISTER_RECORD(ConditionTriggerAreaData, "Game.Level.Components.ConditionTriggerAreaData",
                           field("TriggerArea", &ConditionTriggerAreaData::TriggerArea),
                           field("IsActivated", &ConditionTriggerAreaData::IsActivated),
                           field("IsUsedAtLeastOnce", &ConditionTriggerAreaData::IsUsedAtLeastOnce));
    ENGINE_REGISTER_RECORD(ConditionFluidValveData, "Game.Level.Components.ConditionFluidValveData",
                           field("FluidValve", &ConditionFluidValveData::FluidValve),
                           field("FluidState", &ConditionFluidValveData::FluidState));
    ENGINE_REGISTER_RECORD(ConditionDecorationData, "Game.Level.Components.ConditionDecorationData",
                           field("Decoration", &ConditionDecorationData::Decoration),
                           field("DecorationState", &ConditionDecorationData::DecorationState));
    ENGINE_REGISTER_RECORD(ConditionData, "Game.Level.Components.ConditionData",
                           field("ConditionNpcs", &ConditionData::ConditionNpcs),
                           field("ConditionTriggerLevers", &ConditionData::ConditionTriggerLevers),
                           field("ConditionTriggerFloors", &ConditionData::ConditionTriggerFloors),
                           field("ConditionTriggerAreas", &ConditionData::ConditionTriggerAreas),
                           field("ConditionFluidValves", &ConditionData::ConditionFluidValves),
                           field("ConditionDecorations", &ConditionData::ConditionDecorations),
                           field("LevelActions", &ConditionData::LevelActions));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelConditionBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelConditionBehaviour",
                                      field("Conditions", &LevelConditionBehaviour::Conditions),
                                      field("LevelActions", &LevelConditionBehaviour::LevelActions),
                                      field("Content", &LevelConditionBehaviour::Content));

    // ---- NPCs and signs
    ENGINE_REGISTER_RECORD(TextDataMaterialPair, "Game.Level.Components.TextDataMaterialPair",
                           field("MaterialId", &TextDataMaterialPair::MaterialId), field("Text", &TextDataMaterialPair::Text));
    ENGINE_REGISTER_RECORD(TextData, "Game.Level.Components.TextData", field("NpcId", &TextData::NpcId),
                           field("Text", &TextData::Text), field("LocalizationId", &TextData::LocalizationId),
                           field("Side", &TextData::Side), field("FocusOn", &TextData::FocusOn),
                           field("Actions", &TextData::Actions), field("Materials", &TextData::Materials));
    ENGINE_REGISTER_RECORD(NpcState, "Game.Level.Components.NpcState", field("TextData", &NpcState::TextData),
                           field("ShowCinematicStripes", &NpcState::ShowCinematicStripes),
                           field("IsInBubble", &NpcState::IsInBubble), field("IsRemote", &NpcState::IsRemote),
                           field("ActionsOnOpen", &NpcState::ActionsOnOpen), field("ActionsOnClose", &NpcState::ActionsOnClose),
                           field("ActionsOnSwitchToState", &NpcState::ActionsOnSwitchToState),
                           field("NpcEmoticon", &NpcState::NpcEmoticon), field("Rewards", &NpcState::Rewards),
                           field("FocusBackToPlayer", &NpcState::FocusBackToPlayer));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelNPCBehaviour, ActorBase, "Game.Level.Components.LevelNPCBehaviour",
                                      field("States", &LevelNPCBehaviour::States), field("Content", &LevelNPCBehaviour::Content),
                                      field("_animator", &LevelNPCBehaviour::_animator));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelSignBehaviour, LevelBaseComponentBehaviour, "Game.Level.Components.LevelSignBehaviour",
                                      field("Content", &LevelSignBehaviour::Content),
                                      field("LocalizationId", &LevelSignBehaviour::LocalizationId),
                                      field("ActionsOnFirstOpen", &LevelSignBehaviour::ActionsOnFirstOpen),
                                      field("ActionsOnFirstClose", &LevelSignBehaviour::ActionsOnFirstClose),
                                      field("ActionsOnOpen", &LevelSignBehaviour::ActionsOnOpen),
                                      field("ActionsOnClose", &LevelSignBehaviour::ActionsOnClose));

    // ---- decorations and fluids
    ENGINE_REGISTER_COMPONENT(LevelDecorationPathBehaviour, "Game.Level.Components.LevelDecorationPathBehaviour",
                              field("Speed", &LevelDecorationPathBehaviour::Speed));
    ENGINE_REGISTER_RECORD(DecorationState, "Game.Level.Components.DecorationState",
                           field("Rotation", &DecorationState::Rotation), field("TilePosition", &DecorationState::TilePosition),
                           field("LevelDecorationPath", &DecorationState::LevelDecorationPath),
                           field("LevelActions", &DecorationState::LevelActions));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelDecorationBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelDecorationBehaviour",
                                      field("Content", &LevelDecorationBehaviour::Content),
                                      field("LinkedSceneObjects", &LevelDecorationBehaviour::LinkedSceneObjects),
                                      field("DecorationStates", &LevelDecorationBehaviour::DecorationStates));
    ENGINE_REGISTER_COMPONENT(AssetCustomAnimationBase, "Game.Look.AssetCustomAnimationBase");
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelDecorationWaterBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelDecorationWaterBehaviour",
                                      field("CustomAnimators", &LevelDecorationWaterBehaviour::CustomAnimators),
                                      field("Content", &LevelDecorationWaterBehaviour::Content));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelFluidBehaviour, LevelBaseComponentBehaviour, "Game.Level.Components.LevelFluidBehaviour",
                                      field("Content", &LevelFluidBehaviour::Content));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelFluidValveBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelFluidValveBehaviour",
                                      field("Content", &LevelFluidValveBehaviour::Content),
                                      field("FluidHolder", &LevelFluidValveBehaviour::FluidHolder),
                                      field("ValveSparkleSplashHolder", &LevelFluidValveBehaviour::ValveSparkleSplashHolder));

    // ---- the draggable block and the combination lock
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelDraggableBehaviour, ActorBase, "Game.Level.Components.LevelDraggableBehaviour",
                                      field("DragDirection", &LevelDraggableBehaviour::DragDirection),
                                      field("HighlightPrefab", &LevelDraggableBehaviour::HighlightPrefab),
                                      field("ActiveActorParticlePrefab", &LevelDraggableBehaviour::ActiveActorParticlePrefab),
                                      field("Content", &LevelDraggableBehaviour::Content));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelSocketPuzzleBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelSocketPuzzleBehaviour");
    ENGINE_REGISTER_RECORD(LockCombinationsData, "Game.Level.Components.LockCombinationsData",
                           field("Combination", &LockCombinationsData::Combination),
                           field("Actions", &LockCombinationsData::Actions));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelSocketPuzzleCombinationLockBehaviour, LevelSocketPuzzleBehaviour,
                                      "Game.Level.Components.LevelSocketPuzzleCombinationLockBehaviour",
                                      field("CountOfCombinationLocks", &LevelSocketPuzzleCombinationLockBehaviour::CountOfCombinationLocks),
                                      field("CombinationsData", &LevelSocketPuzzleCombinationLockBehaviour::CombinationsData),
                                      field("Content", &LevelSocketPuzzleCombinationLockBehaviour::Content));

    // ---- the combination sensor action, the tile-destroyed watcher and the set-up actions
    ENGINE_REGISTER_RECORD(LevelActionLaserSenzorByCombinationData,
                           "Game.Level.LevelActions.LevelActionLaserSenzorByCombinationData",
                           field("CanBeAnyLaserBeamType", &LevelActionLaserSenzorByCombinationData::CanBeAnyLaserBeamType),
                           field("LaserBeamType", &LevelActionLaserSenzorByCombinationData::LaserBeamType));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionLaserSenzorByCombination, LevelActionLaserSenzorBase,
                                      "Game.Level.LevelActions.LevelActionLaserSenzorByCombination",
                                      field("LevelActionLaserSenzorData", &LevelActionLaserSenzorByCombination::LevelActionLaserSenzorData),
                                      field("ActionsOnEnter", &LevelActionLaserSenzorByCombination::ActionsOnEnter),
                                      field("ActionsOnExit", &LevelActionLaserSenzorByCombination::ActionsOnExit));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionTileDestroyed, LevelActionSpecialBase,
                                      "Game.Level.LevelActions.LevelActionTileDestroyed",
                                      field("Actions", &LevelActionTileDestroyed::Actions),
                                      field("TileDestroyed", &LevelActionTileDestroyed::TileDestroyed));
    ENGINE_REGISTER_COMPONENT(LevelActionSetupBase, "Game.Level.LevelActions.LevelActionSetupBase",
                              field("Description", &LevelActionSetupBase::Description));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionSetupLootArea, LevelActionSetupBase,
                                      "Game.Level.LevelActions.LevelActionSetupLootArea",
                                      field("LootAreaIds", &LevelActionSetupLootArea::LootAreaIds),
                                      field("Tiles", &LevelActionSetupLootArea::Tiles));
}

}  // namespace Game::Level
