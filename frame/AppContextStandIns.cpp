// Stand-ins for the quests and daily-puzzle models, the game services, the sound player and
// the outside services (see AppContextStandIns.h).
#include "frame/AppContextStandIns.h"

#include "frame/DebugLog.h"

namespace AppContextStandIns {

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

void LogGameQuestFinishTilesCount(int questId, int tileCount) {
    DebugLog::Log("DEBUG - ANALYTICS - quest_finish_tiles_count " + std::to_string(questId) + " " +
                  std::to_string(tileCount) + " (not sent: analytics are not available)");
}

void DownloadAddressableDependencies(const std::string&) {}

// The stand-ins keep no state.
void Reset() {}

}  // namespace AppContextStandIns
