#include "app/GameBoot.h"

#include "actors/ActorComponentTypes.h"
#include "actors/ActorsLevelSide.h"
#include "actors/controls/IPushModeControls.h"
#include "app/AppFlow.h"
#include "app/adapters/CurrentLevelWidth.h"
#include "app/adapters/GameActorsUi.h"
#include "app/adapters/GameLevelTalkUi.h"
#include "app/adapters/GameStateUi.h"
#include "app/adapters/LevelCommandNeighbours.h"
#include "app/adapters/QuestCommandNeighbours.h"
#include "app/adapters/TutorialArrowMarkers.h"
#include "engine/audio/AudioFields.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "frame/services/ServiceTable.h"
#include "frame/services/adapters/AppsFlyerManager.h"
#include "frame/services/adapters/FacebookSdkManager.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/services/ads/AdManagerBehaviour.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/services/TriggerManagers.h"
#include "level/core/LevelComponentTypes.h"
#include "level/PuzzleComponentTypes.h"
#include "level/levelactions/StatefulLevelActionTypes.h"
#include "ui/UiComponentTypes.h"
#include "world/camp/CampManager.h"
#include "world/map/MapManager.h"

namespace Game {

// Every game component type is registered here, in one place, so the executable and the
// tests that boot the game know exactly the same set of types.
void RegisterComponentTypes() {
    Engine::RegisterEngineComponentTypes();

    ENGINE_REGISTER_COMPONENT(AppContext, "AppContext",
                              field("DraggableGhostShader", &AppContext::DraggableGhostShader),
                              field("CircleUnderNpcPrefab", &AppContext::CircleUnderNpcPrefab),
                              field("DraggableLockedPrefab", &AppContext::DraggableLockedPrefab),
                              field("MapLocationHighlightMainPrefab", &AppContext::MapLocationHighlightMainPrefab),
                              field("MapLocationHighlightSidePrefab", &AppContext::MapLocationHighlightSidePrefab),
                              field("Shaders", &AppContext::Shaders),
                              field("PreloadAddressable", &AppContext::PreloadAddressable));
    ENGINE_REGISTER_COMPONENT(Sounds::SoundManager, "Sounds.SoundManager",
                              field("MusicMixerGroup", &Sounds::SoundManager::MusicMixerGroup),
                              field("DefaultMusic", &Sounds::SoundManager::DefaultMusic),
                              field("SoundMixerGroup", &Sounds::SoundManager::SoundMixerGroup),
                              field("Sound_Celebrate", &Sounds::SoundManager::Sound_Celebrate),
                              field("Sound_Dig", &Sounds::SoundManager::Sound_Dig),
                              field("Sound_DigChest", &Sounds::SoundManager::Sound_DigChest),
                              field("Sound_Door", &Sounds::SoundManager::Sound_Door),
                              field("Sound_RaisePlatform", &Sounds::SoundManager::Sound_RaisePlatform),
                              field("Sound_Dragging", &Sounds::SoundManager::Sound_Dragging),
                              field("Sound_PuzzleDone", &Sounds::SoundManager::Sound_PuzzleDone),
                              field("Sound_Walk", &Sounds::SoundManager::Sound_Walk));
    ENGINE_REGISTER_COMPONENT(Game::Services::AppsFlyerManager, "AppsFlyerManager",
                              field("DebugText", &Game::Services::AppsFlyerManager::DebugText));
    ENGINE_REGISTER_COMPONENT(Ads::AdManagerBehaviour, "AdManagerBehaviour");
    ENGINE_REGISTER_COMPONENT(Game::Services::FacebookSdkManager, "FacebookSdkManager");

    UI::RegisterComponentTypes();

    Game::Level::RegisterLevelComponentTypes();
    Game::Level::RegisterPuzzleComponentTypes();
    Game::Level::RegisterStatefulLevelActionTypes();
    ENGINE_REGISTER_COMPONENT(Game::Map::MapManager, "Game.Map.MapManager");
    ENGINE_REGISTER_COMPONENT(Game::Camp::CampManager, "Game.Camp.CampManager");

    Level::Actors::RegisterActorComponentTypes();

    ENGINE_REGISTER_COMPONENT(CampTutorialManager, "CampTutorialManager");
    ENGINE_REGISTER_COMPONENT(FameManager, "FameManager");
    ENGINE_REGISTER_COMPONENT(RateBoxManager, "RateBoxManager");
    ENGINE_REGISTER_COMPONENT(SpecialOfferManager, "SpecialOfferManager");
}

void Boot() {
    RegisterComponentTypes();
    InstallServices();
}

void InstallServices() {
    ServiceTable::Install<IAppFlow>(&AppFlow::Instance());
    ServiceTable::Install<Utils::ICurrentLevelWidth>(&CurrentLevelWidth());
    ServiceTable::Install<Commands::IGameUi>(&UI::GameStateUi());
    static ModelsSaveSources saves([] { return AppContext::Models.get(); });
    ServiceTable::Install<ISaveSourceProvider>(&saves);
    ServiceTable::Install<ISavingIndicator>(&UI::SavingIndicator());
    ServiceTable::Install<Commands::Level::ILevelCommandNeighbours>(&Level::GameLevelCommandNeighbours());
    ServiceTable::Install<Commands::Quest::IQuestCommandNeighbours>(&UI::Popups::GameQuestCommandNeighbours());
    ServiceTable::Install<Level::ILevelActors>(&Level::Actors::GameLevelActors());
    ServiceTable::Install<Level::Controls::IPushModeControls>(&Level::Controls::PushModeControls());
    ServiceTable::Install<Level::Actors::IActorsUi>(&Level::Actors::GameActorsUi());
    ServiceTable::Install<Level::Components::ILevelTalkUi>(&Level::Components::GameLevelTalkUi());
    ServiceTable::Install<Level::Components::ITutorialArrowMarkers>(&Level::Components::TutorialArrowMarkers());
}

}  // namespace Game
