#include "level/core/LevelComponentTypes.h"

#include "actors/ActorBase.h"
#include "engine/scene/ComponentRegistration.h"
#include "level/components/ContentField.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelGridLinks.h"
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
    ENGINE_REGISTER_COMPONENT(LevelManager, "Game.Level.LevelManager");
    ENGINE_REGISTER_COMPONENT(LevelHelper, "Game.Level.LevelHelper", field("LevelWidth", &LevelHelper::LevelWidth),
                              field("LevelHeight", &LevelHelper::LevelHeight),
                              field("TileEnergyAutomaticCalculated", &LevelHelper::TileEnergyAutomaticCalculated),
                              field("IsShowGrid", &LevelHelper::IsShowGrid), field("GridColor", &LevelHelper::GridColor),
                              field("GridY", &LevelHelper::GridY));
    ENGINE_REGISTER_ENUM(DigType, {"Default", DigType::Default}, {"Hammer", DigType::Hammer});

    ENGINE_REGISTER_COMPONENT(LevelBaseComponentBehaviour, "Game.Level.Components.LevelBaseComponentBehaviour",
                              field("UID", &LevelBaseComponentBehaviour::UID));
    ENGINE_REGISTER_DERIVED_COMPONENT(Actors::ActorBase, LevelBaseComponentBehaviour, "Game.Level.Actors.ActorBase");
    ENGINE_REGISTER_COMPONENT(LevelGridPointBehaviour, "Game.Level.Components.LevelGridPointBehaviour");
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelEntranceBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelEntranceBehaviour",
                                      field("Content", &LevelEntranceBehaviour::Content),
                                      field("TargetLandingPosition", &LevelEntranceBehaviour::TargetLandingPosition));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelPlayerBehaviour, Actors::ActorBase, "Game.Level.Components.LevelPlayerBehaviour",
                                      field("Content", &LevelPlayerBehaviour::Content),
                                      field("Trail", &LevelPlayerBehaviour::Trail),
                                      field("Smoke", &LevelPlayerBehaviour::Smoke));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTileBehaviour, LevelBaseComponentBehaviour, "Game.Level.Components.LevelTileBehaviour",
                                      field("EnergyId", &LevelTileBehaviour::EnergyId),
                                      field("Content", &LevelTileBehaviour::Content),
                                      field("ParticleTileDigPrefab", &LevelTileBehaviour::ParticleTileDigPrefab),
                                      field("DigType", &LevelTileBehaviour::DigType),
                                      field("TileTextHandlerPrefab", &LevelTileBehaviour::TileTextHandlerPrefab));
    ENGINE_REGISTER_COMPONENT(TileTextHandler, "Game.Level.Components.TileTextHandler",
                              field("CurrentNumber", &TileTextHandler::CurrentNumber),
                              field("TextScale", &TileTextHandler::TextScale),
                              field("CharacterSpacing", &TileTextHandler::CharacterSpacing));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelRoomBehaviour, LevelBaseComponentBehaviour, "Game.Level.Components.LevelRoomBehaviour",
                                      field("Content", &LevelRoomBehaviour::Content));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLadderBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelLadderBehaviour",
                                      field("Content", &LevelLadderBehaviour::Content));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTeleportBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelTeleportBehaviour",
                                      field("Content", &LevelTeleportBehaviour::Content),
                                      field("TargetPosition", &LevelTeleportBehaviour::TargetPosition));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTileBlockerBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelTileBlockerBehaviour",
                                      field("Content", &LevelTileBlockerBehaviour::Content));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelDoorBehaviour, LevelBaseComponentBehaviour, "Game.Level.Components.LevelDoorBehaviour",
                                      field("Content", &LevelDoorBehaviour::Content),
                                      field("OnOpenActions", &LevelDoorBehaviour::OnOpenActions));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelPickupBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelPickupBehaviour",
                                      field("OnPickupActions", &LevelPickupBehaviour::OnPickupActions),
                                      field("Content", &LevelPickupBehaviour::Content));
    ENGINE_REGISTER_COMPONENT(DraggablePathBehaviour, "Game.Level.Components.DraggablePathBehaviour",
                              field("PartRectangleGO", &DraggablePathBehaviour::PartRectangleGO),
                              field("PartRectangleInnerGO", &DraggablePathBehaviour::PartRectangleInnerGO));
    ENGINE_REGISTER_COMPONENT(TutorialArrowBehaviour, "Game.Level.Components.TutorialArrowBehaviour");
    RegisterLevelEditorComponentTypes();
}

}  // namespace Game::Level
