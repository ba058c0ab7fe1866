/*
 * Ties the application's life cycle to saving, error-log upload, analytics and cloud sign-in, with
 * the shared state kept in static slots. Awake registers the instance, the pause and quit handlers
 * and the log hook; Start hands over to the installed flow, Update refreshes the clock, and
 * OnDestroy takes the handlers off again before the game state is released. Engine errors travel
 * from the log hook into a bounded queue, which a few routines on this object empty over HTTP.
 * Scene switches are passed straight to the flow.
 */
#include "frame/AppContext.h"

#include <cstdio>
#include <deque>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/JsonText.h"
#include "engine/Numbers.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "frame/AppContextStandIns.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/savegame/SaveLoadManager.h"
#include "frame/services/DeploymentSettings.h"
#include "frame/services/ServiceTable.h"
#include "frame/services/cloud/QuillFirebaseAuth.h"
#include "frame/services/cloud/QuillFirebaseBackupStorage.h"
#include "frame/services/cloud/QuillFirebaseRealtimeDB.h"
#include "frame/services/cloud/SignInSecret.h"
#include "frame/services/adapters/AppsFlyerManager.h"
#include "frame/services/notifications/LocalNotifications.h"
#include "frame/services/analytics/AnalyticsManager.h"
#include "frame/services/analytics/AnalyticsSender.h"
#include "engine/Preferences.h"

namespace StandIn = AppContextStandIns;

namespace {

DateTime UtcNow() { return DateTime::FromUtc(Engine::Clock::UtcNow()); }

// The game's flow as the table holds it (the logging stand-in until Game::Boot).
IAppFlow& Flow() { return Service<IAppFlow>(); }

// The analytics go out through the application object's routines.
class AppContextAnalyticsSender : public IAnalyticsSender {
public:
    void Send(Engine::HttpRequest request) override { AppContext::SendDataToAnalytics(std::move(request)); }
};

// The service table is given this object's address, so it has static storage and outlives the
// component that installs it.
AppContextAnalyticsSender analyticsSender;

void ReportDroppedUploads();

}  // namespace

// Returns a reference in both cases, so the fallback is a static empty list and not a temporary.
// The other reference points into the component and is good only while that component lives.
const std::vector<Engine::ShaderRef>& AppContext::ShadersStatic() {
    static const std::vector<Engine::ShaderRef> none;
    AppContext* instance = GetInstance();
    return instance ? instance->Shaders : none;
}

// For example, "level_3" can pass if the key check accepts it, while "maps/level_3" is refused for
// its slash even where it is a valid resource key.
bool AppContext::IsSafeLevelName(const std::string& levelName) {
    // One segment only: a level name is never a path.
    return Engine::Resources::IsSafeKey(levelName) && levelName.find('/') == std::string::npos;
}

std::string AppContext::LevelToResume() { return Flow().LevelToResume(); }

// ---- lifecycle

void AppContext::Awake() {
    // Set before the log hook is added below: HandleEngineLog looks the instance up and drops the
    // line when there is none.
    _instance = this;
    // First: whatever a file read below runs into, quitting, pausing and Ctrl+C still save.
    _pauseToken = Engine::Application::pauseChanged().Add(this, [this](bool paused) { OnApplicationPause(paused); });
    _quitToken = Engine::Application::quitting().Add(this, [this] { OnApplicationQuit(); });
    // The clock gets a value before it becomes the source of server time, so a reader between here
    // and the first Update does not see a default DateTime.
    ServerTime = UtcNow();
    DateTime::SetServerTimeSource([] { return AppContext::ServerTime; });
    ServiceTable::Install<IAnalyticsSender>(&analyticsSender);
    _logToken = Engine::Log::AddListener(&AppContext::HandleEngineLog);
    DeploymentSettings::Require("ERRORLOG", DeploymentSettings::ERROR_LOG_URL);
    Engine::Application::SetTargetFrameRate(Constants::FPS);
    Engine::Application::SetScreenSleepEnabled(false);
    Engine::Application::SetVSyncCount(0);
    // The channel of the local notifications: the schedule kept from earlier runs.
    LocalNotifications::Initialize();
    DebugLog::Log("DEBUG - APP - created: " + std::to_string(Constants::FPS) + " frames per second, no screen sleep, no vertical sync");
}

void AppContext::Start() { Flow().StartUp(); }

void AppContext::Update() {
    ServerTime = UtcNow();
    ReportDroppedUploads();
    // Services is empty until something fills the slot, and the flow is not ticked before then.
    if (Services) Flow().TickServices();
}

void AppContext::OnDestroy() {
    Engine::Application::pauseChanged().Remove(_pauseToken);
    _pauseToken = 0;
    Engine::Application::quitting().Remove(_quitToken);
    _quitToken = 0;
    Engine::Log::RemoveListener(_logToken);
    _logToken = 0;
    // A save still being written finishes before the game state goes.
    SaveStorage::StopAsyncSaving();
    DestroyReferences();
}

void AppContext::OnApplicationPause(bool paused) {
    if (!paused || Engine::Application::Failed()) return;
    Flow().SetSheduledNotifications();
    DebugLog::Log("Application ending after " + Engine::Numbers::Format(Engine::Time::realtimeSinceStartup) + " seconds");
    // No forced unlock: a locked save is skipped.
    SaveAllNow(false);
}

void AppContext::OnApplicationQuit() {
    if (Engine::Application::Failed()) return;
    SaveStorage::SaveLockedStateAtEnd();
}

// The unlock comes before the check for a game state, so a forced call lifts the lock even when
// there is nothing to save yet.
void AppContext::SaveAllNow(bool forcedUnlock) {
    if (forcedUnlock) SaveStorage::UnlockSaving(true);
    if (!Models) {
        DebugLog::Log("DEBUG - SAVEGAME - no game state to save yet", true);
        return;
    }
    SaveStorage::SaveModelDataInstant(SaveGameConfig(true));
}

// ---- error-log upload and analytics

namespace {

// Set while the hook builds an upload and while an upload reports its answer: a line logged
// then (even an error) never starts another upload.
bool inErrorLogUpload = false;

// The destructor clears the flag and does not restore an earlier value, so guards must not be
// nested: the inner one would reopen the hook while the outer one still runs.
struct UploadGuard {
    UploadGuard() { inErrorLogUpload = true; }
    ~UploadGuard() { inErrorLogUpload = false; }
};

// Uploads behind the running ones, oldest first, and what a burst past them dropped.
struct ErrorUploads {
    std::size_t running = 0;
    std::deque<std::string> waiting;
    std::size_t dropped = 0;
    std::int64_t droppedInFrame = -1;
};

ErrorUploads& errorUploads() {
    static ErrorUploads uploads;
    return uploads;
}

// Counts a running upload for as long as its routine lives (also when it is stopped).
struct RunningUpload {
    RunningUpload() { ++errorUploads().running; }
    ~RunningUpload() { --errorUploads().running; }
    RunningUpload(const RunningUpload&) = delete;
    RunningUpload& operator=(const RunningUpload&) = delete;
};

// Said once a burst is over (a frame without a drop), so a burst gives one line.
void ReportDroppedUploads() {
    ErrorUploads& uploads = errorUploads();
    if (uploads.dropped == 0 || uploads.droppedInFrame == Engine::Time::frameCount) return;
    const std::size_t dropped = uploads.dropped;
    uploads.dropped = 0;
    // Keeps the summary line itself from being uploaded, which would add to the queue that has
    // just overflowed.
    UploadGuard guard;
    DebugLog::Log("Error log: " + std::to_string(dropped) + " uploads dropped, the oldest first (" +
                  std::to_string(AppContext::MAX_ERROR_UPLOADS_RUNNING) + " go at once, " +
                  std::to_string(AppContext::MAX_ERROR_UPLOADS_WAITING) + " wait)");
}

// The start of a long answer, cut where a character begins, and its length.
std::string LoggedAnswer(const std::string& text) {
    if (text.size() <= AppContext::ANALYTICS_ANSWER_LOGGED) return text;
    std::size_t cut = AppContext::ANALYTICS_ANSWER_LOGGED;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string dumpJson(const nlohmann::ordered_json& json) {
    // Log text may hold bytes that are not UTF-8; they must not stop the upload.
    return Engine::JsonText::Dump(json, -1, Engine::JsonText::ErrorHandler::replace);
}

}  // namespace

std::string AppContext::ErrorLogData::ToJson() const {
    nlohmann::ordered_json json;
    json["device_id"] = device_id;
    json["log_string"] = log_string;
    json["log_stacktrace"] = log_stacktrace;
    json["log_type"] = log_type;
    json["custom_data"] = custom_data;
    return dumpJson(json);
}

void AppContext::HandleEngineLog(const std::string& logString, const std::string& stackTrace, Engine::LogType type) {
    if (inErrorLogUpload || !Constants::LOG_TO_SERVER) return;
    if (type != Engine::LogType::Error && type != Engine::LogType::Exception) return;
    // Declared outside the try block, so it still holds in the catch block below. Building the
    // data calls into the device, the settings and the flow, and an error logged by one of them
    // would otherwise enter this hook again.
    UploadGuard guard;
    try {
        // Missing: said once at start.
        if (!DeploymentSettings::GetUrl(DeploymentSettings::ERROR_LOG_URL)) return;
        AppContext* instance = GetInstance();
        if (!instance || !instance->isActiveAndEnabled()) return;
        ErrorLogData data;
        data.device_id = Engine::Device::UniqueId();
        data.log_string = logString;
        data.log_stacktrace = stackTrace;
        data.log_type = Engine::ToString(type);
        data.custom_data = Flow().ErrorLogCustomData();
        ErrorUploads& uploads = errorUploads();
        // While a slot is free the line gets a routine of its own; otherwise it waits until a
        // running routine takes it over.
        if (uploads.running < MAX_ERROR_UPLOADS_RUNNING) {
            instance->StartRoutine(instance->UploadErrorLog(data.ToJson()));
            return;
        }
        uploads.waiting.push_back(data.ToJson());
        // The new line is added before the size is tested, so the newest one survives: with 32
        // waiting, the next makes 33, the front is removed and one drop is counted.
        if (uploads.waiting.size() > MAX_ERROR_UPLOADS_WAITING) {
            uploads.waiting.pop_front();
            ++uploads.dropped;
            uploads.droppedInFrame = Engine::Time::frameCount;
        }
    } catch (const std::exception& e) {
        // Written straight to standard output, so the report of a failed upload does not pass
        // through the log that led here.
        std::printf("Error log upload failed: %s\n", e.what());
        std::fflush(stdout);
        throw;
    }
}

// Takes the text by value, because the coroutine must own it across its suspensions. One routine
// keeps its running slot while it works through the queue and gives it up when the queue is empty
// or the address is gone. An upload is tried once: whatever the status code, the routine goes on
// to the next line.
Engine::Routine AppContext::UploadErrorLog(std::string json) {
    RunningUpload counted;
    // Then the waiting ones, oldest first, one after the other.
    for (;;) {
        auto url = DeploymentSettings::GetUrl(DeploymentSettings::ERROR_LOG_URL);
        if (!url) co_return;
        Engine::HttpRequest request;
        request.method = "PUT";
        request.url = *url + ERROR_LOG_PATH;
        request.headers = {{"Content-Type", "application/json"}};
        request.body = std::move(json);
        Engine::HttpOperationPtr operation = Engine::Http::Send(std::move(request));
        co_await Engine::AsyncOperationPtr(operation);
        {
            UploadGuard guard;
            DebugLog::Log("Error log sent, status code: " + std::to_string(operation->responseCode()));
        }
        ErrorUploads& uploads = errorUploads();
        if (uploads.waiting.empty()) co_return;
        json = std::move(uploads.waiting.front());
        uploads.waiting.pop_front();
    }
}

// A request that finds no active application object is dropped, not kept for later, since the
// routine needs that object to run on.
void AppContext::SendDataToAnalytics(Engine::HttpRequest request) {
    AppContext* instance = GetInstance();
    if (!instance || !instance->isActiveAndEnabled()) {
        DebugLog::Log("DEBUG - ANALYTICS - no application object to send from: not sent");
        return;
    }
    instance->StartRoutine(instance->SendAnalytics(std::move(request)));
}

Engine::Routine AppContext::SendAnalytics(Engine::HttpRequest request) {
    Engine::HttpOperationPtr operation = Engine::Http::Send(std::move(request));
    co_await Engine::AsyncOperationPtr(operation);
    // The error is curl's generic text or the status: never a header or the credential.
    DebugLog::Log(operation->succeeded() ? LoggedAnswer(operation->text()) : operation->error());
}

void AppContext::LogAnalytics() {
    if (Engine::Preferences::GetInt(Constants::PLAYER_PREFS_TRACKING_REGISTER, 0) != 1) {
        Engine::Preferences::SetInt(Constants::PLAYER_PREFS_TRACKING_REGISTER, 1);
        AnalyticsManager::Log_Registation();
    }
    if (!IS_ANALYTICS_FIST_LOG_SENT) {
        AnalyticsManager::Log_Login();
        AnalyticsManager::Log_DeviceAdvertisingId();
        AnalyticsManager::Log_Capabilities();
        // Set after the three calls, so if one of them throws, the next LogAnalytics sends the
        // group again.
        IS_ANALYTICS_FIST_LOG_SENT = true;
    }
}

// ---- cloud sign-in

void AppContext::InitFirebaseAuth() {
    // Both settings are checked on each call, so each gets its own Require. Testing haveUrl first
    // in the condition below would skip the domain's check when the address is missing. The
    // dereference of the domain further down relies on that check having passed.
    const bool haveUrl = DeploymentSettings::Require("FIREBASE", DeploymentSettings::SIGNIN_URL);
    if (!DeploymentSettings::Require("FIREBASE", DeploymentSettings::SIGNIN_DOMAIN) || !haveUrl) return;
    auto password = SignInSecret::GetOrCreate();
    if (!password) return;
    const std::string email = Engine::Device::UniqueId() + "@" + *DeploymentSettings::Get(DeploymentSettings::SIGNIN_DOMAIN);
    _quillFirebaseAuth = std::make_shared<Quillstone::External::QuillFirebaseAuth>();
    _quillFirebaseAuth->SignInWithEmailAndPassword(email, *password, true, &AppContext::OnFirebaseAuthSuccessful);
}

void AppContext::OnFirebaseAuthSuccessful() {
    // The deployment's address wins over the game data's.
    std::string url = DeploymentSettings::GetUrl(DeploymentSettings::DATABASE_URL).value_or(Flow().ThemeDatabaseUrl());
    if (url.empty()) {
        DebugLog::Log("DEBUG - FIREBASE - no database address (STRATA_DATABASE_URL or \"firebase_db_url\"): the database is not opened");
        return;
    }
    // The order matters: the database is created and given its address, then the access token, and
    // only then shared with the backup storage, which is built from both objects. Until this point
    // the backup slot stays empty on a first sign-in, so its readers must test it.
    _quillFirebaseRealtimeDb = std::make_shared<Quillstone::External::QuillFirebaseRealtimeDB>();
    _quillFirebaseRealtimeDb->Init(url, std::string(Constants::FIREBASE_DB_ENVIRONMENT_NODE));
    if (_quillFirebaseAuth) _quillFirebaseRealtimeDb->SetAccessToken(_quillFirebaseAuth->AccessToken());
    _quillFirebaseBackupStorage =
        std::make_shared<Quillstone::External::QuillFirebaseBackupStorage>(_quillFirebaseAuth, _quillFirebaseRealtimeDb);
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
    // Set before the download is asked for, so a repeated call does nothing, whatever became of
    // the first; only ResetStatics allows another.
    AddressablesPreloaded = true;
    DebugLog::Log("******* Prealoding addressables!");
    AppContext* instance = GetInstance();
    StandIn::DownloadAddressableDependencies(instance ? instance->PreloadAddressable : std::string());
}

// Gives up this class's share only: an object that someone else still holds through a shared
// pointer lives on.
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
    // A plain pointer to an object owned elsewhere, so it is cleared and not deleted.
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
    // The count of running uploads is left alone. Each live routine still lowers it when it ends,
    // and from a count set to 0 that would wrap the unsigned value round to its maximum, leaving
    // no slot free.
    errorUploads().waiting.clear();
    errorUploads().dropped = 0;
    DeploymentSettings::Reset();
    LocalNotifications::Reset();
    Game::Services::AppsFlyerManager::ResetRun();
    Flow().Reset();
    StandIn::Reset();
}
