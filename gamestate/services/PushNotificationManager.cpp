/*
 * Schedules the local reminders through LocalNotifications. Each of the two setters cancels its
 * own notification first, then works out from the models how many seconds remain, raises that to a
 * minimum and schedules anew. It keeps no state of its own, so the setters can be called
 * repeatedly.
 */
#include "gamestate/services/PushNotificationManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "frame/services/notifications/LocalNotifications.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"

namespace {

// Whole seconds, the fraction dropped, kept inside 32 bits.
std::int32_t wholeSeconds(double seconds) {
    // The clamp has to come before the cast, because casting a double outside the 32-bit range is
    // undefined. 3.9 becomes 3, and 1e12 becomes 2147483647.
    return static_cast<std::int32_t>(std::clamp(std::trunc(seconds), -2147483648.0, 2147483647.0));
}

}  // namespace

void PushNotificationManager::RegisterChannel() { LocalNotifications::Initialize(); }

void PushNotificationManager::SetSheduledNotifications() {
    SetEnergyRegenerationFullNotification();
    SetDailyPuzzleChallangeIsReadyNotification();
}

void PushNotificationManager::SetEnergyRegenerationFullNotification() {
    // Comes before the early returns, so that when no new reminder can be worked out the old one
    // does not stay scheduled.
    CancelNotification(NotificationId::NOTIFICATION_ENERGY_REGENERATION_FULL_ID);
    if (!AppContext::Models || !AppContext::Models->CampModel) return;
    const auto& camp = *AppContext::Models->CampModel;
    // Energy that never regenerates has no time to full: no notification. (Energy already at
    // or above capacity is full now: the earliest notification then.)
    const double perSecond = camp.CalculateEnergyRegenerationGain(1.0);
    // The time to full is asked for only when energy does regenerate; the 0.0 is never used, as
    // the next test returns in that case.
    const double seconds = perSecond > 0 ? camp.GetTimeToFullEnergyRegeneration() : 0.0;
    if (!(perSecond > 0) || !std::isfinite(seconds)) {
        DebugLog::Log("DEBUG - NOTIFICATIONS - the energy does not fill up: no energy notification");
        return;
    }
    // The minimum is also the repeat interval. Energy full in 600 seconds is announced after
    // 28800, energy full in 40000 seconds after 40000, and both repeat every 28800.
    SendNotificationRepeat(std::max(wholeSeconds(seconds), ENERGY_MIN_SECONDS), ENERGY_MIN_SECONDS, TITLE,
                           TEXT_ENERGY_FULL, NotificationId::NOTIFICATION_ENERGY_REGENERATION_FULL_ID);
}

void PushNotificationManager::SetDailyPuzzleChallangeIsReadyNotification() {
    CancelNotification(NotificationId::NOTIFICATION_DAILY_PUZZLE_CHALLANGE_IS_READY_ID);
    if (!AppContext::Models || !AppContext::Definitions) return;
    const auto* challenge = AppContext::Models->PuzzleChallangeModelsReadOnly().GetActualPuzzleChallange();
    if (challenge == nullptr) return;
    const auto* definition = AppContext::Definitions->GetDailyPuzzleChallangeDefinition(challenge->GetId());
    if (definition == nullptr) return;
    // A player who has already visited a level in the puzzle's location needs no reminder.
    if (AppContext::Models->LevelsModelReadOnly().IsVisitedAnyLevelInLocation(definition->LocationId)) return;
    // The cast comes before the division, which keeps the fraction until wholeSeconds drops it. A
    // timer already past gives a negative number, which the minimum below raises to 7200.
    const double seconds =
        static_cast<double>(challenge->GetTimerTime().Ticks - AppContext::ServerTime.Ticks) / DateTime::TicksPerSecond;
    SendNotification(std::max(wholeSeconds(seconds), DAILY_PUZZLE_MIN_SECONDS), TITLE, TEXT_DAILY_PUZZLE_READY,
                     NotificationId::NOTIFICATION_DAILY_PUZZLE_CHALLANGE_IS_READY_ID);
}

void PushNotificationManager::SendNotification(std::int32_t secondsFromNow, const std::string& titleText,
                                               const std::string& text, std::int32_t notificationId) {
    // An interval of 0 marks the notification as one that does not repeat.
    LocalNotifications::Schedule(secondsFromNow, 0, titleText, text, notificationId);
}

void PushNotificationManager::SendNotificationRepeat(std::int32_t secondsFromNow, std::int32_t repeatInterval,
                                                     const std::string& titleText, const std::string& text,
                                                     std::int32_t notificationId) {
    LocalNotifications::Schedule(secondsFromNow, repeatInterval, titleText, text, notificationId);
}

void PushNotificationManager::CancelNotification(std::int32_t notificationId) { LocalNotifications::Cancel(notificationId); }
