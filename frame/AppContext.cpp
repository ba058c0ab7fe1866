#include "frame/AppContext.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Numbers.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "frame/AppContextStandIns.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/GameDataSessionDefinitions.h"
#include "frame/savegame/SaveLoadManager.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/records/Sessions.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/CampScreen.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/IntroScreen.h"
#include "ui/Screens/LoadingScreen.h"
#include "ui/Screens/MapScreen.h"

namespace StandIn = AppContextStandIns;

namespace {

DateTime UtcNow() { return DateTime::FromUtc(Engine::Clock::UtcNow()); }

Model::Levels::LevelsModel& Levels() {
    if (!AppContext::Models || !AppContext::Models->LevelsModel)
        throw std::logic_error("The levels model is not built yet");
    return *AppContext::Models->LevelsModel;
}

// Coming from a location or a challenge, there is no entrance to return to.
void ClearLastLevel() {
    auto& levels = Levels();
    levels.LastLevelId.clear();
    levels.LastLevelEntranceId.clear();
}

// Game scenes whose unload was asked for and has not finished: asking twice is an error.
std::vector<Engine::Handle<Engine::Scene>>& unloading() {
    static std::vector<Engine::Handle<Engine::Scene>> scenes;
    return scenes;
}

bool IsGameScene(const std::string& name) {
    return name == Constants::SCENE_MAP || name == Constants::SCENE_LEVEL || name == Constants::SCENE_CAMP;
}

// Every file written at once, after a forced unlock when asked.
void SaveAllNow(bool forcedUnlock) {
    if (forcedUnlock) SaveLoadManager::UnlockSaving(true);
    if (!AppContext::Models) {
        DebugLog::Log("DEBUG - SAVEGAME - no game state to save yet", true);
        return;
    }
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig(true));
}

std::string FirstLevel() { return Constants::GetFirstLevel(); }

}  // namespace

const std::vector<Engine::ShaderRef>& AppContext::ShadersStatic() {
    static const std::vector<Engine::ShaderRef> none;
    AppContext* instance = GetInstance();
    return instance ? instance->Shaders : none;
}

bool AppContext::IsSafeLevelName(const std::string& levelName) {
    // One segment only: a level name is never a path.
    return Engine::Resources::IsSafeKey(levelName) && levelName.find('/') == std::string::npos;
}

std::string AppContext::LevelToResume() {
    std::string level = Levels().LastVisitedLevelName;
    if (level.empty()) return FirstLevel();
    if (!IsSafeLevelName(level)) {
        DebugLog::Log("DEBUG - StartGameLevel refused level name '" + level + "', starting the first level", true);
        return FirstLevel();
    }
    return level;
}

// ---- lifecycle

void AppContext::Awake() {
    _instance = this;
    ServerTime = UtcNow();
    DateTime::SetServerTimeSource([] { return AppContext::ServerTime; });
    // The engine log hook that uploads errors comes with the error-log service.
    Engine::Application::SetTargetFrameRate(Constants::FPS);
    Engine::Application::SetScreenSleepEnabled(false);
    Engine::Application::SetVSyncCount(0);
    StandIn::RegisterNotificationChannel();
    _pauseToken = Engine::Application::pauseChanged().Add(this, [this](bool paused) { OnApplicationPause(paused); });
    DebugLog::Log("DEBUG - APP - created: " + std::to_string(Constants::FPS) + " frames per second, no screen sleep, no vertical sync");
}

void AppContext::Start() {
    DestroyReferences();
    DebugLog::Log("DEBUG - APP - start-up 1/7: references cleared");
    StandIn::InitFirebaseAuth();
    DebugLog::Log("DEBUG - APP - start-up 2/7: cloud sign-in started");
    Definitions = std::make_shared<Definition::Definitions>();
    Definitions->Parse();
    DebugLog::Log("DEBUG - APP - start-up 3/7: game data parsed");
    Sessions = std::make_shared<::Sessions>(SaveLoadManager::LoadModelData(GameDataSessionDefinitions(*Definitions)));
    DebugLog::Log("DEBUG - APP - start-up 4/7: save loaded");
    Models = std::make_shared<::Models>(*Sessions);
    SaveLoadManager::SetModelsSource([] { return AppContext::Models.get(); });
    DebugLog::Log("DEBUG - APP - start-up 5/7: models built");
    // The periodic services, the server stub and the notification badge come with their own
    // work; until then the services slot stays empty and the tick is skipped.
    DebugLog::Log("DEBUG - APP - start-up 6/7: no game services yet");
    Engine::SceneManager::LoadSceneAsync(Constants::SCENE_UI);
    WaitForScene(Constants::SCENE_UI, &AppContext::OnUISceneLoaded);
    DebugLog::Log("DEBUG - APP - start-up 7/7: loading " + Constants::SCENE_UI);
}

void AppContext::Update() {
    ServerTime = UtcNow();
    if (Services) StandIn::TickServices();
}

void AppContext::OnDestroy() {
    Engine::Application::pauseChanged().Remove(_pauseToken);
    _pauseToken = 0;
    // A save still being written finishes before the game state goes.
    SaveLoadManager::StopAsyncSaving();
    DestroyReferences();
}

void AppContext::OnApplicationPause(bool paused) {
    if (!paused) return;
    StandIn::SetSheduledNotifications();
    DebugLog::Log("Application ending after " + Engine::Numbers::Format(Engine::Time::realtimeSinceStartup) + " seconds");
    // No forced unlock: a locked save is skipped.
    SaveAllNow(false);
}

// ---- scene-loaded handlers

void AppContext::WaitForScene(const std::string& sceneName, void (*handler)(Engine::Scene*)) {
    // One switch at a time: a newer switch replaces the handler of an older one.
    if (_sceneLoadedToken != 0) Engine::SceneManager::sceneLoaded.Remove(_sceneLoadedToken);
    _sceneLoadedToken = Engine::SceneManager::sceneLoaded.Add([sceneName, handler](Engine::Scene* scene) {
        if (scene == nullptr || scene->name() != sceneName) return;
        Engine::SceneManager::sceneLoaded.Remove(_sceneLoadedToken);
        _sceneLoadedToken = 0;
        try {
            handler(scene);
        } catch (const std::exception& e) {
            DebugLog::Log("DEBUG - APP - " + sceneName + " loaded handler failed: " + e.what(), true);
        }
    });
}

void AppContext::OnUISceneLoaded(Engine::Scene*) {
    if (Engine::Preferences::GetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 0) == 1) {
        StartGameLevel(LevelToResume(), false, -1);
        return;
    }
    // Preferences save themselves on every change.
    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 1);
    if (auto* intro = UI::Popups::PopupManager::GetPopup<UI::Screens::IntroScreen>())
        intro->Init(std::make_shared<UI::Popups::PopupConfig>());
}

void AppContext::OnMapSceneLoaded(Engine::Scene* scene) {
    Engine::SceneManager::SetActiveScene(scene);
    UI::Screens::LoadingScreen::Close();
}

void AppContext::OnCampSceneLoaded(Engine::Scene* scene) {
    if (auto* screen = UI::Popups::PopupManager::GetPopup<UI::Screens::CampScreen>())
        screen->Init(std::make_shared<UI::Screens::CampScreenConfig>());
    Engine::SceneManager::SetActiveScene(scene);
    UI::Screens::LoadingScreen::Close();
}

// ---- loading-screen callbacks

void AppContext::Callbacks::Level() {
    auto& levels = Levels();
    levels.StartLevel(levels.CurrentLevelName);
    StandIn::StartlisteningActive();
    Engine::SceneManager::LoadSceneAsync(Constants::SCENE_LEVEL);
    levels.Events.OnLevelChanged.Raise();
}

void AppContext::Callbacks::Map() {
    Engine::SceneManager::LoadSceneAsync(Constants::SCENE_MAP);
    WaitForScene(Constants::SCENE_MAP, &AppContext::OnMapSceneLoaded);
}

void AppContext::Callbacks::Camp() {
    Engine::SceneManager::LoadSceneAsync(Constants::SCENE_CAMP);
    WaitForScene(Constants::SCENE_CAMP, &AppContext::OnCampSceneLoaded);
}

void AppContext::OpenLoadingScreen(void (*callback)()) {
    // A switch started while another one is still behind its loading screen replaces it, so
    // the older callback never loads a second game scene.
    if (auto* open = UI::Screens::LoadingScreen::Opened()) open->ClosePopup();
    auto* screen = UI::Popups::PopupManager::GetPopup<UI::Screens::LoadingScreen>();
    if (screen == nullptr) {
        // Without a loading screen (logged by the lookup) the switch still happens.
        callback();
        return;
    }
    screen->Init(std::make_shared<UI::Screens::LoadingScreenConfig>(callback));
}

// ---- scene switches

void AppContext::StartGameLevel(const std::string& levelName, bool savegame, int dailyPuzzleChallangeId) {
    std::string level = levelName;
    if (!IsSafeLevelName(level)) {
        DebugLog::Log("DEBUG - StartGameLevel refused level name '" + level + "', starting the first level", true);
        level = FirstLevel();
    }
    StandIn::LogAnalytics();
    auto& levels = Levels();
    levels.CurrentLevelName = level;
    levels.LastVisitedLevelName = level;
    levels.SetLevelLocationPair(level);
    if (dailyPuzzleChallangeId <= 0)
        StandIn::StopPuzzleChallange();
    else
        StandIn::StartPuzzleChallange(dailyPuzzleChallangeId);
    if (savegame) SaveAllNow(true);
    ClearScenesAndScreensAndSounds();
    DebugLog::Log("DEBUG - StartGameLevel '" + levels.CurrentLevelName + "' ");
    OpenLoadingScreen(&Callbacks::Level);
}

void AppContext::StartGameLocation(int locationId, int questlineId, bool savegame) {
    std::string levelName = Levels().GetLevelNameByLocation(locationId);
    ClearLastLevel();
    StandIn::SetActualQuestlineId(questlineId);
    StartGameLevel(levelName, savegame, -1);
}

void AppContext::StartGameDailyPuzzleChallange(int dailyPuzzleChallangeId, bool savegame) {
    const auto* challange = Definitions ? Definitions->GetDailyPuzzleChallangeDefinition(dailyPuzzleChallangeId) : nullptr;
    if (challange == nullptr) {
        DebugLog::Log("DEBUG - StartGameDailyPuzzleChallange no challenge " + std::to_string(dailyPuzzleChallangeId), true);
        return;
    }
    std::string levelName = Levels().GetLevelNameByLocation(challange->LocationId);
    ClearLastLevel();
    StartGameLevel(levelName, savegame, dailyPuzzleChallangeId);
}

void AppContext::StartMapOrCamp(bool savegame, void (*callback)()) {
    if (savegame) SaveAllNow(true);
    Levels().ClearCurrentLevel();
    StandIn::StopPuzzleChallange();
    ClearScenesAndScreensAndSounds();
    OpenLoadingScreen(callback);
}

void AppContext::StartMap(bool savegame) { StartMapOrCamp(savegame, &Callbacks::Map); }

void AppContext::StartCamp(bool savegame) { StartMapOrCamp(savegame, &Callbacks::Camp); }

void AppContext::ClearScenesAndScreensAndSounds() {
    for (Engine::Camera* camera : Engine::SceneManager::FindObjectsOfType<Engine::Camera>())
        if (camera->targetTexture)
            DebugLog::Log("Camera with render target texture active found! " + camera->gameObject()->name());
    auto& pending = unloading();
    std::erase_if(pending, [](const Engine::Handle<Engine::Scene>& s) { return !s || !s->isLoaded(); });
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        if (!IsGameScene(scene->name())) continue;
        if (std::find(pending.begin(), pending.end(), Engine::Handle<Engine::Scene>(scene)) != pending.end()) continue;
        DebugLog::Log("Unloading: " + scene->name());
        if (Engine::SceneManager::UnloadSceneAsync(scene)) pending.emplace_back(scene);
    }
    UI::Screens::IngameScreen::Close();
    UI::Screens::MapScreen::Close();
    UI::Screens::CampScreen::Close();
    StandIn::StopAllSounds();
}

bool AppContext::IsTouchOverUI() {
    if (Engine::EventSystem::IsPointerOverGameObject()) return true;
    const auto& touches = Engine::Input::Touches();
    return !touches.empty() && Engine::EventSystem::IsPointerOverGameObject(touches.front().fingerId);
}

void AppContext::PreloadAddressables() {
    if (AddressablesPreloaded) return;
    AddressablesPreloaded = true;
    DebugLog::Log("******* Prealoding addressables!");
    AppContext* instance = GetInstance();
    StandIn::DownloadAddressableDependencies(instance ? instance->PreloadAddressable : std::string());
}

void AppContext::ExportDebugSessionData() {
    DEBUG_SESSION_DATA = std::make_shared<::Sessions>();
    if (!Models) return;
    DEBUG_SESSION_DATA->LevelsSession = Models->ExportLevelsSession();
    DEBUG_SESSION_DATA->CampSession = Models->ExportCampSession();
    DEBUG_SESSION_DATA->PlayerSession = Models->ExportPlayerSession();
    DEBUG_SESSION_DATA->QuestsSession = Models->ExportQuestsSession();
    DEBUG_SESSION_DATA->ShopSession = Models->ExportShopSession();
}

void AppContext::DestroyReferences() {
    Definitions.reset();
    Sessions.reset();
    Models.reset();
}

void AppContext::ResetStatics() {
    _instance.Reset();
    DestroyReferences();
    Services.reset();
    Server.reset();
    LevelManager.Reset();
    ScreenManager.Reset();
    SoundManager.Reset();
    AdManager = nullptr;
    CampManager.Reset();
    MapManager.Reset();
    GameNotificationManager.reset();
    ShadersStaticDictionary.clear();
    AddressablesPreloaded = false;
    _quillFirebaseAuth.reset();
    _quillFirebaseRealtimeDb.reset();
    _quillFirebaseBackupStorage.reset();
    ServerTime = DateTime();
    FLAG_FIRST_LOAD_LEVEL_DONE = false;
    IS_ANALYTICS_FIST_LOG_SENT = false;
    if (_sceneLoadedToken != 0) Engine::SceneManager::sceneLoaded.Remove(_sceneLoadedToken);
    _sceneLoadedToken = 0;
    unloading().clear();
    StandIn::Reset();
}
