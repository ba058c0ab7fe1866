#pragma once
// The application object of "MainScene": holds the static context every subsystem reaches
// shared state through, sets up the engine, keeps the game clock, ticks the periodic services
// and saves on pause. Scene managers put themselves into their slot and are never removed:
// after their scene is gone a slot reads as empty, so readers test it before use.
// The slots name their types by forward declaration only, so any layer may include this.
// Building the game state at start-up and switching between the level, map and camp scenes
// know the scenes and screens above this layer: those operations go through the flow the
// game installs in the service table at boot (IAppFlow, app/AppFlow).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/scene/AssetRef.h"
#include "frame/IAppFlow.h"
#include "frame/Utils/DateTime.h"

namespace Definition {
class Definitions;
}
class Models;
class Sessions;
class Services;
namespace Sounds {
class SoundManager;
}
class IAdManager;
class GameNotificationManager;
namespace Quillstone::External {
class QuillFirebaseAuth;
class QuillFirebaseRealtimeDB;
class QuillFirebaseBackupStorage;
}
namespace FakeServer {
class Server;
}
namespace Game::Level {
class LevelManager;
}
namespace Game::Map {
class MapManager;
}
namespace Game::Camp {
class CampManager;
}
namespace UI::Screens {
class ScreenManager;
}
namespace Engine {
class Scene;
}

class AppContext : public Engine::Component {
public:
    static inline Engine::Handle<AppContext> _instance;
    static inline std::shared_ptr<Definition::Definitions> Definitions;
    static inline std::shared_ptr<::Models> Models;
    static inline std::shared_ptr<::Sessions> Sessions;
    static inline std::shared_ptr<::Services> Services;
    static inline std::shared_ptr<FakeServer::Server> Server;
    static inline Engine::Handle<Game::Level::LevelManager> LevelManager;
    static inline Engine::Handle<UI::Screens::ScreenManager> ScreenManager;
    static inline Engine::Handle<Sounds::SoundManager> SoundManager;
    // The rewarded-video service lives as long as its scene object, which sets and owns it.
    static inline IAdManager* AdManager = nullptr;
    static inline Engine::Handle<Game::Camp::CampManager> CampManager;
    static inline Engine::Handle<Game::Map::MapManager> MapManager;
    static inline std::shared_ptr<::GameNotificationManager> GameNotificationManager;
    static inline std::map<std::string, Engine::ShaderRef> ShadersStaticDictionary;
    static inline bool AddressablesPreloaded = false;
    static inline std::shared_ptr<Quillstone::External::QuillFirebaseAuth> _quillFirebaseAuth;
    static inline std::shared_ptr<Quillstone::External::QuillFirebaseRealtimeDB> _quillFirebaseRealtimeDb;
    static inline std::shared_ptr<Quillstone::External::QuillFirebaseBackupStorage> _quillFirebaseBackupStorage;
    static inline DateTime ServerTime;
    static inline bool FLAG_FIRST_LOAD_LEVEL_DONE = false;
    static inline bool IS_ANALYTICS_FIST_LOG_SENT = false;

    // Designer-set fields of the main scene.
    std::shared_ptr<::Sessions> DEBUG_SESSION_DATA;
    Engine::ShaderRef DraggableGhostShader;
    Engine::TemplateRef CircleUnderNpcPrefab;
    Engine::TemplateRef DraggableLockedPrefab;
    Engine::TemplateRef MapLocationHighlightMainPrefab;
    Engine::TemplateRef MapLocationHighlightSidePrefab;
    std::vector<Engine::ShaderRef> Shaders;
    std::string PreloadAddressable;

    static AppContext* GetInstance() { return _instance.Get(); }
    static const std::vector<Engine::ShaderRef>& ShadersStatic();
    static const std::shared_ptr<Quillstone::External::QuillFirebaseBackupStorage>& QuillFirebaseBackupStorage() {
        return _quillFirebaseBackupStorage;
    }

    // ---- through the installed flow
    static void StartGameLevel(const std::string& levelName, bool savegame, int dailyPuzzleChallangeId);
    static void StartGameLocation(int locationId, int questlineId, bool savegame);
    static void StartGameDailyPuzzleChallange(int dailyPuzzleChallangeId, bool savegame);
    static void StartMap(bool savegame);
    static void StartCamp(bool savegame);
    static void ClearScenesAndScreensAndSounds();
    void ExportDebugSessionData();
    // The level to open when the UI scene is ready on a later run: the last visited level,
    // else the theme's first level. A name that is not a safe resource key, or names no level
    // of the game data, falls back to the first level (logged), so a damaged save can neither
    // point a load outside the data nor into a scene that is no level.
    static std::string LevelToResume();

    // ---- the frame's own
    static bool IsTouchOverUI();
    static void PreloadAddressables();
    static void DestroyReferences();
    // Every save file written at once: the scene switches force the unlock first, the pause
    // save does not (a locked save is skipped).
    static void SaveAllNow(bool forcedUnlock);
    // A level name that may reach a resource key or a save file name.
    static bool IsSafeLevelName(const std::string& levelName);

    // ---- error-log upload and analytics
    // One uploaded error or exception, its fields in the order they are sent.
    struct ErrorLogData {
        std::string device_id;
        std::string log_string;
        std::string log_stacktrace;
        std::string log_type;
        std::string custom_data;
        std::string ToJson() const;
    };
    // The engine log hook: while LOG_TO_SERVER is set, uploads every Error and Exception line.
    // At most MAX_ERROR_UPLOADS_RUNNING go at once and MAX_ERROR_UPLOADS_WAITING wait behind
    // them; past that the oldest waiting are dropped, said in one line once the burst is over.
    static void HandleEngineLog(const std::string& logString, const std::string& stackTrace, Engine::LogType type);
    // Sends a prepared analytics request from a routine on the application object.
    static void SendDataToAnalytics(Engine::HttpRequest request);
    // "registration" once per installation (the preference "register", set before the send),
    // then "login", the advertising id and "capabilities" once per run.
    static void LogAnalytics();
    static constexpr const char* ERROR_LOG_PATH = "/applogs/kq7/";
    static constexpr std::size_t MAX_ERROR_UPLOADS_RUNNING = 4;
    static constexpr std::size_t MAX_ERROR_UPLOADS_WAITING = 32;
    // Of an analytics answer, the log shows this many bytes and the length.
    static constexpr std::size_t ANALYTICS_ANSWER_LOGGED = 1024;

    // ---- cloud sign-in
    // Signs in (creating the account on a first run) with the e-mail "<device id>@<domain>"
    // and the device's sign-in secret; opens the database once signed in.
    static void InitFirebaseAuth();
    static void OnFirebaseAuthSuccessful();

    // Puts every static slot and flag back to its start value (tests).
    static void ResetStatics();

    // The engine's pause report; only a pause (not a resume) saves.
    void OnApplicationPause(bool paused);
    // The application's real end (after its pause): a save the pause skipped because saving
    // was locked writes the game as it was when the lock was taken.
    void OnApplicationQuit();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine SendAnalytics(Engine::HttpRequest request);
    Engine::Routine UploadErrorLog(std::string json);

    Engine::EventToken _pauseToken = 0;
    Engine::EventToken _quitToken = 0;
    Engine::Log::Token _logToken = 0;
};
