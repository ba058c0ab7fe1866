/*
 * Prepares the process for running the game: it makes the component types known to the engine and
 * fills the service table through which lower layers reach the game's implementations. Boot does
 * both, types first, and builds no game state itself; that happens later in AppFlow::StartUp. The
 * two halves can also be called separately.
 */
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
#include "app/adapters/TutorialCamera.h"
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
#include "look/LookComponentTypes.h"
#include "level/PuzzleComponentTypes.h"
#include "level/levelactions/StatefulLevelActionTypes.h"
#include "ui/UiComponentTypes.h"
#include "world/camp/CampComponentTypes.h"
#include "look/LookComponentTypes.h"
#include "world/map/MapComponentTypes.h"
#include "world/map/MapManager.h"

namespace Game {

// Every game component type is registered from here, each by its own class, so the executable
// and the tests that boot the game know exactly the same set of types.
void RegisterComponentTypes() {
    Engine::RegisterEngineComponentTypes();

    // These types are registered one by one through their own classes, while the level, map, camp,
    // look and UI layers below each bring a group function. A new type in one of those layers
    // belongs in its group function.
    AppContext::RegisterType();
    Sounds::SoundManager::RegisterType();
    Game::Services::AppsFlyerManager::RegisterType();
    Ads::AdManagerBehaviour::RegisterType();
    Game::Services::FacebookSdkManager::RegisterType();

    Game::Look::RegisterComponentTypes();
    UI::RegisterComponentTypes();

    Game::Level::RegisterLevelComponentTypes();
    Game::Level::RegisterPuzzleComponentTypes();
    Game::Level::RegisterStatefulLevelActionTypes();
    Game::Map::RegisterMapComponentTypes();
    Game::Camp::RegisterCampComponentTypes();

    Level::Actors::RegisterActorComponentTypes();

    CampTutorialManager::RegisterType();
    FameManager::RegisterType();
    RateBoxManager::RegisterType();
    SpecialOfferManager::RegisterType();
}

void Boot() {
    RegisterComponentTypes();
    InstallServices();
}

// Each entry pairs an interface with the address of its implementation, so an implementation must
// outlive its use through the table. AppFlow, the push-mode controls and the save source are
// function-local statics for that reason, and calling this again installs the same three objects.
void InstallServices() {
    ServiceTable::Install<IAppFlow>(&AppFlow::Instance());
    ServiceTable::Install<Utils::ICurrentLevelWidth>(&CurrentLevelWidth());
    ServiceTable::Install<Commands::IGameUi>(&UI::GameStateUi());
    // The lambda reads AppContext::Models at the time of the call instead of capturing a pointer
    // now. At boot the models are not built yet, and StartUp later assigns a new object, so a
    // pointer taken here would be null or go stale.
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
    ServiceTable::Install<UI::Tutorial::ITutorialCamera>(&TutorialCamera());
}

}  // namespace Game
