// See AppContextStandIns.h.
#include "frame/AppContextStandIns.h"

#include "engine/Numbers.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/services/analytics/AnalyticsManager.h"

namespace AppContextStandIns {

void LogAnalytics() { AppContext::LogAnalytics(); }

void LogLoadingTime(int runCount, double seconds) {
    AnalyticsManager::Log_GameCustomEvent(Constants::ANALITICS_EVENT_LOADING_TIME + "_" + std::to_string(runCount),
                                          Engine::Numbers::Format(seconds));
}

void LogGameQuestFinishTilesCount(int questId, int tileCount) {
    AnalyticsManager::Log_GameQuestFinishTilesCount(questId, tileCount);
}

void DownloadAddressableDependencies(const std::string&) {}

// The stand-ins keep no state.
void Reset() {}

}  // namespace AppContextStandIns
