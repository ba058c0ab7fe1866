/*
 * Supplies the flow that answers while the game has installed none. Requests to start or change
 * something log an error and return, so callers need no null check.
 */
#include "frame/IAppFlow.h"

#include "frame/DebugLog.h"

namespace {

// Every operation is refused with an error line, so a tool or test that never booted the
// game sees why nothing moves.
class NoFlow : public IAppFlow {
public:
    void StartUp() override { Refuse("start-up"); }
    // Silent, unlike the operations around it: this runs every frame and would flood the log.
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
        // Callers get null here rather than an empty record.
        return nullptr;
    }
    void Reset() override {}

private:
    static void Refuse(const char* what) {
        DebugLog::Log(std::string("DEBUG - APP - no game flow installed (Game::Boot not run): ") + what, true);
    }
};

}  // namespace

IAppFlow& IAppFlow::NullService() {
    // One shared instance, built on first use, so the returned reference stays valid after the
    // call.
    static NoFlow none;
    return none;
}
