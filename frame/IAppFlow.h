#pragma once
// The start-up sequence and the scene flow of the application object. They know the scenes,
// screens and models, which sit above this layer, so the game installs them in the service
// table at boot (app/AppFlow); `AppContext`'s operations of the same names go through it.
// Without one, each of them logs an error and does nothing.
#include <memory>
#include <string>

class Sessions;

class IAppFlow {
public:
    virtual ~IAppFlow() = default;
    static IAppFlow& NullService();

    // The main scene's start: builds the game state in order and loads the UI scene.
    virtual void StartUp() = 0;
    // The game services' per-frame tick, after the clock was refreshed.
    virtual void TickServices() = 0;

    virtual void StartGameLevel(const std::string& levelName, bool savegame, int dailyPuzzleChallangeId) = 0;
    virtual void StartGameLocation(int locationId, int questlineId, bool savegame) = 0;
    virtual void StartGameDailyPuzzleChallange(int dailyPuzzleChallangeId, bool savegame) = 0;
    virtual void StartMap(bool savegame) = 0;
    virtual void StartCamp(bool savegame) = 0;
    virtual void ClearScenesAndScreensAndSounds() = 0;
    virtual std::string LevelToResume() = 0;
    // A fresh record holding every save part of the live game state.
    virtual std::shared_ptr<Sessions> ExportDebugSessionData() = 0;

    // What an uploaded error log tells of the game: the level, the player's tile, level and
    // energy, as far as they exist ("" before the game state is built).
    virtual std::string ErrorLogCustomData() { return std::string(); }
    // The theme setting "firebase_db_url" (empty without game data).
    virtual std::string ThemeDatabaseUrl() { return std::string(); }
    // The local notifications scheduled again when the app is paused.
    virtual void SetSheduledNotifications() {}
    // The player's tutorial step before this one (then counted up) and the player level;
    // false before the player model exists.
    virtual bool TakeTutorialStep(int& step, int& playerLevel) {
        (void)step;
        (void)playerLevel;
        return false;
    }

    // Forgets scene waits and pending unloads (with the application object's slots).
    virtual void Reset() = 0;
};
