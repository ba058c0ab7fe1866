#include "frame/AppContext.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Numbers.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "frame/AppContextStandIns.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/savegame/SaveLoadManager.h"

namespace StandIn = AppContextStandIns;

namespace {

DateTime UtcNow() { return DateTime::FromUtc(Engine::Clock::UtcNow()); }

// Stands in for the game's flow until Game::Boot installs it: every operation is refused
// with an error line, so a tool or test that never booted the game sees why nothing moves.
class NoFlow : public IAppFlow {
public:
    void StartUp() override { Refuse("start-up"); }
    void TickServices() override {}
    void StartGameLevel(const std::string&, bool, int) override { Refuse("StartGameLevel"); }
    void StartGameLocation(int, int, bool) override { Refuse("StartGameLocation"); }
    void StartGameDailyPuzzleChallange(int, bool) override { Refuse("StartGameDailyPuzzleChallange"); }
    void StartMap(bool) override { Refuse("StartMap"); }
    void StartCamp(bool) override { Refuse("StartCamp"); }
    void ClearScenesAndScreensAndSounds() override { Refuse("ClearScenesAndScreensAndSounds"); }
    std::string LevelToResume() override {
        Refuse("LevelToResume");
        return std::string();
    }
    std::shared_ptr<Sessions> ExportDebugSessionData() override {
        Refuse("ExportDebugSessionData");
        return nullptr;
    }
    void Reset() override {}

private:
    static void Refuse(const char* what) {
        DebugLog::Log(std::string("DEBUG - APP - no game flow installed (Game::Boot not run): ") + what, true);
    }
};

IAppFlow* installedFlow = nullptr;

}  // namespace

void AppContext::SetFlow(IAppFlow* flow) { installedFlow = flow; }

IAppFlow& AppContext::Flow() {
    static NoFlow none;
    return installedFlow ? *installedFlow : none;
}

const std::vector<Engine::ShaderRef>& AppContext::ShadersStatic() {
    static const std::vector<Engine::ShaderRef> none;
    AppContext* instance = GetInstance();
    return instance ? instance->Shaders : none;
}

bool AppContext::IsSafeLevelName(const std::string& levelName) {
    // One segment only: a level name is never a path.
    return Engine::Resources::IsSafeKey(levelName) && levelName.find('/') == std::string::npos;
}

std::string AppContext::LevelToResume() { return Flow().LevelToResume(); }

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

void AppContext::Start() { Flow().StartUp(); }

void AppContext::Update() {
    ServerTime = UtcNow();
    if (Services) Flow().TickServices();
}

void AppContext::OnDestroy() {
    Engine::Application::pauseChanged().Remove(_pauseToken);
    _pauseToken = 0;
    // A save still being written finishes before the game state goes.
    SaveLoadManager::StopAsyncSaving();
    DestroyReferences();
}

void AppContext::OnApplicationPause(bool paused) {
    if (!paused || Engine::Application::Failed()) return;
    StandIn::SetSheduledNotifications();
    DebugLog::Log("Application ending after " + Engine::Numbers::Format(Engine::Time::realtimeSinceStartup) + " seconds");
    // No forced unlock: a locked save is skipped.
    SaveAllNow(false);
}

void AppContext::SaveAllNow(bool forcedUnlock) {
    if (forcedUnlock) SaveLoadManager::UnlockSaving(true);
    if (!Models) {
        DebugLog::Log("DEBUG - SAVEGAME - no game state to save yet", true);
        return;
    }
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig(true));
}

// ---- through the flow

void AppContext::StartGameLevel(const std::string& levelName, bool savegame, int dailyPuzzleChallangeId) {
    Flow().StartGameLevel(levelName, savegame, dailyPuzzleChallangeId);
}

void AppContext::StartGameLocation(int locationId, int questlineId, bool savegame) {
    Flow().StartGameLocation(locationId, questlineId, savegame);
}

void AppContext::StartGameDailyPuzzleChallange(int dailyPuzzleChallangeId, bool savegame) {
    Flow().StartGameDailyPuzzleChallange(dailyPuzzleChallangeId, savegame);
}

void AppContext::StartMap(bool savegame) { Flow().StartMap(savegame); }

void AppContext::StartCamp(bool savegame) { Flow().StartCamp(savegame); }

void AppContext::ClearScenesAndScreensAndSounds() { Flow().ClearScenesAndScreensAndSounds(); }

void AppContext::ExportDebugSessionData() { DEBUG_SESSION_DATA = Flow().ExportDebugSessionData(); }

// ---- the frame's own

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
    Flow().Reset();
    StandIn::Reset();
}
