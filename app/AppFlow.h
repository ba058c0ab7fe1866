#pragma once
// The game's start-up sequence and scene flow: builds the game state when the main scene
// starts and switches between the level, map and camp scenes behind the loading screen.
// `AppContext`'s operations of the same names reach it once Game::Boot has installed it.
#include "frame/IAppFlow.h"

namespace Engine {
class Scene;
}

namespace Game {

class AppFlow : public IAppFlow {
public:
    static AppFlow& Instance();

    void StartUp() override;
    void TickServices() override;
    void StartGameLevel(const std::string& levelName, bool savegame, int dailyPuzzleChallangeId) override;
    void StartGameLocation(int locationId, int questlineId, bool savegame) override;
    void StartGameDailyPuzzleChallange(int dailyPuzzleChallangeId, bool savegame) override;
    void StartMap(bool savegame) override;
    void StartCamp(bool savegame) override;
    void ClearScenesAndScreensAndSounds() override;
    std::string LevelToResume() override;
    std::shared_ptr<Sessions> ExportDebugSessionData() override;
    std::string ErrorLogCustomData() override;
    void SetSheduledNotifications() override;
    std::string ThemeDatabaseUrl() override;
    bool TakeTutorialStep(int& step, int& playerLevel) override;
    void Reset() override;

private:
    // The loading-screen callbacks of the three scene switches.
    struct Callbacks {
        static void Level();
        static void Map();
        static void Camp();
    };

    static void OnUISceneLoaded(Engine::Scene* scene);
    static void OnMapSceneLoaded(Engine::Scene* scene);
    static void OnCampSceneLoaded(Engine::Scene* scene);
    static void StartMapOrCamp(bool savegame, void (*callback)());
    static void OpenLoadingScreen(void (*callback)());
    static void WaitForScene(const std::string& sceneName, void (*handler)(Engine::Scene*));
};

}  // namespace Game
