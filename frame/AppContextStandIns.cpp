#include "frame/AppContextStandIns.h"

#include <stdexcept>

#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/records/Sessions.h"

namespace AppContextStandIns {
namespace {

struct State {
    std::string lastLevelEntranceId;
    int activePuzzleChallangeId = 0;
};

State& state() {
    static State s;
    return s;
}

LevelsSession& Levels() {
    if (!AppContext::Sessions || !AppContext::Sessions->LevelsSession)
        throw std::logic_error("The levels record is not loaded");
    return *AppContext::Sessions->LevelsSession;
}

}  // namespace

std::string CurrentLevelName() { return Levels().CurrentLevelName.value_or(""); }
void SetCurrentLevelName(const std::string& levelName) { Levels().CurrentLevelName = levelName; }
std::string LastVisitedLevelName() { return Levels().LastVisitedLevelName.value_or(""); }
void SetLastVisitedLevelName(const std::string& levelName) { Levels().LastVisitedLevelName = levelName; }

void SetLevelLocationPair(const std::string& levelName) {
    if (!AppContext::Definitions) return;
    const auto* location = AppContext::Definitions->GetLocationDefinitionByLevelName(levelName);
    if (location == nullptr) {
        DebugLog::Log("Your level " + levelName + " is not in any LocationDefinition!", true);
        return;
    }
    auto& pairs = Levels().LevelLocationPairs;
    for (auto& pair : pairs)
        if (pair.LocationId == location->Id) {
            pair.LevelName = levelName;
            return;
        }
    LevelLocationPair pair;
    pair.LocationId = location->Id;
    pair.LevelName = levelName;
    pairs.push_back(pair);
}

void StartLevel(const std::string&) {}

void ClearCurrentLevel() { Levels().CurrentLevelName = std::string(); }

std::string GetLevelNameByLocation(int locationId) {
    for (const auto& pair : Levels().LevelLocationPairs)
        if (pair.LocationId == locationId && pair.LevelName) return *pair.LevelName;
    if (!AppContext::Definitions) throw std::logic_error("The game data is not loaded");
    return AppContext::Definitions->GetLocationDefinition(locationId).GetFirstLevelName();
}

void SetLastLevel(const std::string& lastLevelId, const std::string& lastLevelEntranceId) {
    Levels().LastLevelId = lastLevelId;
    state().lastLevelEntranceId = lastLevelEntranceId;
}

std::string LastLevelEntranceId() { return state().lastLevelEntranceId; }

void RaiseOnLevelChanged() {}

void StartPuzzleChallange(int dailyPuzzleChallangeId) {
    state().activePuzzleChallangeId = dailyPuzzleChallangeId;
    DebugLog::Log("DEBUG - DAILY PUZZLE CHALLANGE - started " + std::to_string(dailyPuzzleChallangeId));
}

void StopPuzzleChallange() { state().activePuzzleChallangeId = 0; }

int ActivePuzzleChallangeId() { return state().activePuzzleChallangeId; }

void SetActualQuestlineId(int) {}
void StartlisteningActive() {}

void TickServices() {}

void StopAllSounds() { DebugLog::Log("DEBUG - SOUNDS - all sounds stopped"); }

void RegisterNotificationChannel() {
    DebugLog::Log("DEBUG - NOTIFICATIONS - channel registration is not available");
}

void SetSheduledNotifications() { DebugLog::Log("DEBUG - NOTIFICATIONS - scheduling is not available"); }

void InitFirebaseAuth() { DebugLog::Log("DEBUG - FIREBASE - cloud sign-in is not available"); }

void LogAnalytics() {}

void LogLoadingTime(int runCount, double seconds) {
    DebugLog::Log("DEBUG - ANALYTICS - loading_time_" + std::to_string(runCount) + " " + std::to_string(seconds) +
                  " (not sent: analytics are not available)");
}

void DownloadAddressableDependencies(const std::string&) {}

void Reset() { state() = State{}; }

}  // namespace AppContextStandIns
