#pragma once
// Stand-ins for the quests and daily-puzzle models, the game services, the sound player and
// the outside services, until their own work builds them.
// What the application object reaches of parts of the game that are not built yet, under
// the names those parts will have: the daily-puzzle model, the game
// services, the sound player and the outside services (notifications, cloud sign-in,
// analytics, addressable downloads). Each stand-in does the least that keeps start-up and
// the scene flow running: the model ones work on the loaded save records, the service ones
// only log. The issue that builds a part replaces its stand-in here.
#include <string>

namespace AppContextStandIns {

// ---- DailyPuzzleChallangeModels
void StartPuzzleChallange(int dailyPuzzleChallangeId);
void StopPuzzleChallange();
// The running challenge, or 0.
int ActivePuzzleChallangeId();

// ---- Services, SoundManager and the outside services
void TickServices();
void StopAllSounds();
void RegisterNotificationChannel();
void SetSheduledNotifications();
void InitFirebaseAuth();
void LogAnalytics();
void LogLoadingTime(int runCount, double seconds);
void LogGameQuestFinishTilesCount(int questId, int tileCount);
void DownloadAddressableDependencies(const std::string& key);

// Back to a fresh run (tests).
void Reset();

}  // namespace AppContextStandIns
