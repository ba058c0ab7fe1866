#pragma once
// Stand-ins for the quests and daily-puzzle models, the game services, the sound player and
// the outside services, until their own work builds them.
// What the application object reaches of parts of the game that are not built yet, under
// the names those parts will have: the sound player and the outside services
// (notifications, cloud sign-in, analytics, addressable downloads). Each stand-in does the
// least that keeps start-up and the scene flow running: they only log. The issue that
// builds a part replaces its stand-in here.
#include <string>

namespace AppContextStandIns {

// ---- SoundManager and the outside services
// Forward to AnalyticsManager; the level hub and the quest popups still call them by these names.
void LogLoadingTime(int runCount, double seconds);
void LogGameQuestFinishTilesCount(int questId, int tileCount);
void DownloadAddressableDependencies(const std::string& key);

// Back to a fresh run (tests).
void Reset();

}  // namespace AppContextStandIns
