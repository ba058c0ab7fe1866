#pragma once
// What the application object reaches of parts of the game that are not built yet: the
// addressable download, which only logs. The analytics calls here forward to the real ones
// under the names their older callers use.
#include <string>

namespace AppContextStandIns {

// Forward to AppContext::LogAnalytics and AnalyticsManager; the intro screen, the level hub
// and the quest popups still call them by these names.
void LogAnalytics();
void LogLoadingTime(int runCount, double seconds);
void LogGameQuestFinishTilesCount(int questId, int tileCount);
void DownloadAddressableDependencies(const std::string& key);

// Back to a fresh run (tests).
void Reset();

}  // namespace AppContextStandIns
