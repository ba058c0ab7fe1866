#pragma once
// The game's two local notifications: energy full (id 1, repeating every 8 hours) and daily
// puzzle ready (id 2, once), cancelled and scheduled again every time the app is paused.
// The schedule itself is the frame's `LocalNotifications`.
#include <cstdint>
#include <string>

class NotificationId {
public:
    static constexpr std::int32_t NOTIFICATION_ENERGY_REGENERATION_FULL_ID = 1;
    static constexpr std::int32_t NOTIFICATION_DAILY_PUZZLE_CHALLANGE_IS_READY_ID = 2;
};

class PushNotificationManager {
public:
    static inline const std::string TITLE = "Marrowvale";
    static inline const std::string TEXT_ENERGY_FULL = "Your energy is full - get adventuring!";
    static inline const std::string TEXT_DAILY_PUZZLE_READY = "A new daily puzzle is ready for you!";
    static constexpr std::int32_t ENERGY_MIN_SECONDS = 28800;
    static constexpr std::int32_t DAILY_PUZZLE_MIN_SECONDS = 7200;

    static void RegisterChannel();
    static void SetSheduledNotifications();
    static void SetEnergyRegenerationFullNotification();
    static void SetDailyPuzzleChallangeIsReadyNotification();
    static void SendNotification(std::int32_t secondsFromNow, const std::string& titleText, const std::string& text,
                                 std::int32_t notificationId);
    static void SendNotificationRepeat(std::int32_t secondsFromNow, std::int32_t repeatInterval,
                                       const std::string& titleText, const std::string& text,
                                       std::int32_t notificationId);
    static void CancelNotification(std::int32_t notificationId);
};
