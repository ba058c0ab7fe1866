#include "level/levelactions/StatefulLevelActionTypes.h"

#include "engine/scene/ComponentRegistration.h"
#include "level/levelactions/CharacterMoveLevelActions.h"
#include "level/levelactions/LevelActionNpcDragging.h"
#include "level/levelactions/LevelActionSequence.h"
#include "level/levelactions/LevelActionShowSpeech.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/draggables/LevelDraggableBehaviour.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/npcs/NpcSetScale.h"

namespace Game::Level {

void RegisterStatefulLevelActionTypes() {
    using namespace LevelActions;

    ENGINE_REGISTER_ENUM(NPCMoveType, {"NORMAL", NPCMoveType::NORMAL}, {"INSTANT", NPCMoveType::INSTANT});
    ENGINE_REGISTER_ENUM(PlayerMoveType, {"NORMAL", PlayerMoveType::NORMAL}, {"INSTANT", PlayerMoveType::INSTANT});

    ENGINE_REGISTER_RECORD(Camera::LevelActionSequenceData, "Game.Level.LevelActions.Camera.LevelActionSequenceData",
                           field("Action", &Camera::LevelActionSequenceData::Action),
                           field("Delay", &Camera::LevelActionSequenceData::Delay),
                           field("isStarted", &Camera::LevelActionSequenceData::isStarted));
    ENGINE_REGISTER_DERIVED_COMPONENT(Camera::LevelActionSequence, LevelActionBase,
                                      "Game.Level.LevelActions.Camera.LevelActionSequence",
                                      field("ActionData", &Camera::LevelActionSequence::ActionData),
                                      field("ShowCinematicStripes", &Camera::LevelActionSequence::ShowCinematicStripes),
                                      field("FocusOn", &Camera::LevelActionSequence::FocusOn),
                                      field("FocusBackToPlayer", &Camera::LevelActionSequence::FocusBackToPlayer),
                                      field("StopPlayerActions", &Camera::LevelActionSequence::StopPlayerActions),
                                      field("ResetCameraSkewMode", &Camera::LevelActionSequence::ResetCameraSkewMode));
    ENGINE_REGISTER_DERIVED_COMPONENT(Npc::LevelActionShowSpeech, LevelActionBase,
                                      "Game.Level.LevelActions.Npc.LevelActionShowSpeech",
                                      field("TextDatas", &Npc::LevelActionShowSpeech::TextDatas),
                                      field("ShowCinematicStripes", &Npc::LevelActionShowSpeech::ShowCinematicStripes),
                                      field("IsInBubble", &Npc::LevelActionShowSpeech::IsInBubble),
                                      field("BubbleTargetTransform", &Npc::LevelActionShowSpeech::BubbleTargetTransform),
                                      field("OnOpenActions", &Npc::LevelActionShowSpeech::OnOpenActions),
                                      field("OnCloseActions", &Npc::LevelActionShowSpeech::OnCloseActions));
    ENGINE_REGISTER_DERIVED_COMPONENT(Npc::LevelActionNPCMove, LevelActionBase, "Game.Level.LevelActions.Npc.LevelActionNPCMove",
                                      field("NPC", &Npc::LevelActionNPCMove::NPC),
                                      field("TargetPositions", &Npc::LevelActionNPCMove::TargetPositions),
                                      field("MoveType", &Npc::LevelActionNPCMove::MoveType),
                                      field("InstantMoveEffect", &Npc::LevelActionNPCMove::InstantMoveEffect),
                                      field("CustomAnimationBeforeMovement", &Npc::LevelActionNPCMove::CustomAnimationBeforeMovement),
                                      field("CustomAnimationAfterMovement", &Npc::LevelActionNPCMove::CustomAnimationAfterMovement),
                                      field("LookToCameraAfterFinish", &Npc::LevelActionNPCMove::LookToCameraAfterFinish));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionPlayerMove, LevelActionBase, "Game.Level.LevelActions.LevelActionPlayerMove",
                                      field("TargetPositions", &LevelActionPlayerMove::TargetPositions),
                                      field("MoveType", &LevelActionPlayerMove::MoveType),
                                      field("InstantMoveEffect", &LevelActionPlayerMove::InstantMoveEffect));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionStopPlayerActions, LevelActionBase,
                                      "Game.Level.LevelActions.LevelActionStopPlayerActions");
    ENGINE_REGISTER_DERIVED_COMPONENT(Npc::LevelActionNpcDragging, LevelActionBase,
                                      "Game.Level.LevelActions.Npc.LevelActionNpcDragging",
                                      field("NPC", &Npc::LevelActionNpcDragging::NPC),
                                      field("NpcMoveTarget", &Npc::LevelActionNpcDragging::NpcMoveTarget),
                                      field("Draggable", &Npc::LevelActionNpcDragging::Draggable),
                                      field("DraggbaleMoveTarget", &Npc::LevelActionNpcDragging::DraggbaleMoveTarget),
                                      field("OnCompleteAction", &Npc::LevelActionNpcDragging::OnCompleteAction));
    ENGINE_REGISTER_COMPONENT(Components::NpcSetScale, "Game.Level.Components.NpcSetScale");
}

}  // namespace Game::Level
