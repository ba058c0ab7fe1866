#include "frame/Constants.h"

#include <stdexcept>

#include "engine/Preferences.h"
#include "engine/Time.h"

namespace {

bool IsSettingEnabled(const std::string& key) {
    // Never written reads as on; anything but 1 written reads as off.
    int value = Engine::Preferences::GetInt(key, -1);
    return value == -1 || value == 1;
}

Constants::GameDataReaders& gameData() {
    static Constants::GameDataReaders readers;
    return readers;
}

[[noreturn]] void gameDataMissing() { throw std::logic_error("The game data is not loaded"); }

}  // namespace

std::string Constants::GetFirstLevel() {
    if (!gameData().firstLevel) gameDataMissing();
    return gameData().firstLevel();
}

bool Constants::CanShowMaterial(int materialId) {
    if (DEVELOPER_MODE) return true;
    if (!gameData().materialShown) gameDataMissing();
    return gameData().materialShown(materialId);
}

void Constants::SetGameDataReaders(GameDataReaders readers) { gameData() = readers; }

std::string Constants::GetAppVersionStringId() { return GetAppVersionStringId(APP_VERSION); }

std::string Constants::GetAppVersionStringId(AppVersion version) {
    switch (version) {
        case AppVersion::EGYPT: return "egypt";
        case AppVersion::AZTEC: return "aztec";
        case AppVersion::SPOOKY: return "spooky";
        case AppVersion::DETECTIVE: return "detective";
        default: break;
    }
    throw std::out_of_range("AppVersion " + std::to_string(static_cast<int>(version)) + " has no theme word");
}

void Constants::SetDevMode(bool devModeEnabled) {
    DEVELOPER_MODE = devModeEnabled;
    OnDevModeChanged.Raise();
}

float Constants::GetDeltaTime() { return Engine::Time::deltaTime * static_cast<float>(FPS); }

bool Constants::IsSettingGameAudioEnabled() { return IsSettingEnabled(PLAYER_PREFS_SETTING_GAME_AUDIO); }

bool Constants::IsSettingCameraTiltEnabled() { return IsSettingEnabled(PLAYER_PREFS_SETTING_CAMERA_TILT); }

bool Constants::IsAppVersionValid(int appVersion) {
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
    OnDevModeChanged.Clear();
}
