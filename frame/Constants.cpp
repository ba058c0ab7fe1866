/*
 * Answers the configuration questions that depend on stored preferences, the engine's frame time
 * or the loaded game data. Game-data questions go through the service table, so they fail until
 * real readers are installed there. The developer flag is shared state: SetDevMode writes it, and
 * CanShowMaterial reads it before it asks the game data.
 */
#include "frame/Constants.h"

#include <stdexcept>

#include "engine/Preferences.h"
#include "engine/Time.h"
#include "frame/services/ServiceTable.h"

namespace {

bool IsSettingEnabled(const std::string& key) {
    // Never written reads as on; anything but 1 written reads as off.
    int value = Engine::Preferences::GetInt(key, -1);
    // The default -1 stands for a missing key, so a missing key and 1 give true, while 0 or 2
    // gives false.
    return value == -1 || value == 1;
}

class NoGameData : public IGameDataReaders {
public:
    std::string FirstLevel() override { Missing(); }
    bool MaterialShown(int) override { Missing(); }

private:
    // Being noreturn lets the two overrides above have no return statement.
    [[noreturn]] static void Missing() { throw std::logic_error("The game data is not loaded"); }
};

}  // namespace

IGameDataReaders& IGameDataReaders::NullService() {
    static NoGameData none;
    return none;
}

std::string Constants::GetFirstLevel() { return Service<IGameDataReaders>().FirstLevel(); }

bool Constants::CanShowMaterial(int materialId) {
    // In developer mode the game data is not asked, so this works before it is loaded; otherwise
    // the call throws then.
    if (DEVELOPER_MODE) return true;
    return Service<IGameDataReaders>().MaterialShown(materialId);
}

std::string Constants::GetAppVersionStringId() { return GetAppVersionStringId(APP_VERSION); }

std::string Constants::GetAppVersionStringId(AppVersion version) {
    switch (version) {
        case AppVersion::EGYPT: return "egypt";
        case AppVersion::AZTEC: return "aztec";
        case AppVersion::SPOOKY: return "spooky";
        case AppVersion::DETECTIVE: return "detective";
        default: break;
    }
    // AppVersion::Default ends here too, with "AppVersion 0 has no theme word".
    throw std::out_of_range("AppVersion " + std::to_string(static_cast<int>(version)) + " has no theme word");
}

void Constants::SetDevMode(bool devModeEnabled) {
    DEVELOPER_MODE = devModeEnabled;
    // Raised on every call, even when the flag already had this value.
    OnDevModeChanged.Raise();
}

// At 60 frames per second, 1/60 s * 30 gives 0.5, so a step scaled by it covers the same distance
// per second at any frame rate.
float Constants::GetDeltaTime() { return Engine::Time::deltaTime * static_cast<float>(FPS); }

bool Constants::IsSettingGameAudioEnabled() { return IsSettingEnabled(PLAYER_PREFS_SETTING_GAME_AUDIO); }

bool Constants::IsSettingCameraTiltEnabled() { return IsSettingEnabled(PLAYER_PREFS_SETTING_CAMERA_TILT); }

bool Constants::IsAppVersionValid(int appVersion) {
    // With APP_VERSION at SPOOKY, 3 and 0 pass, while 1, 2 and 4 do not.
    return appVersion == static_cast<int>(APP_VERSION) || appVersion == static_cast<int>(AppVersion::Default);
}

void Constants::ResetRuntimeState() {
    USE_TEST_DEFINITIONS = false;
    SAVEGAME_ENABLED = true;
    DEVELOPER_MODE = DEVELOPER_MODE_ONSTARTUP;
    LOG_TO_SERVER = true;
    DEBUG_SHOW_ALL_HIDDEN_UI = false;
    CONFIG_SPEED_GAME = false;
    CONFIG_GIZMO_LEVEL_ACTION_SHOW_LINES = true;
    CONFIG_GIZMO_LEVEL_ACTION_SHOW_ICONS = true;
    CONFIG_GIZMO_LEVEL_ACTION_SHOW_TEXTS = true;
    CONFIG_GIZMO_LEVEL_ACTION_SHOW_AREAS = true;
    CONFIG_GIZMO_LEVEL_ACTION_SHOW_BLOCKERS = true;
    // The developer flag was assigned directly above, so listeners are dropped without hearing of
    // the reset.
    OnDevModeChanged.Clear();
}
