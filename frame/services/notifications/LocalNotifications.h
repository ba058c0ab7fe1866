#pragma once
// The local notifications of the desktop: a schedule kept in "notifications.json" in the app
// data folder (id, first fire time in UTC, repeat interval, title, text), rewritten whole on
// every change. A scheduled id replaces an entry of the same id.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/Utils/DateTime.h"

class LocalNotifications {
public:
    struct Entry {
        std::int32_t id = 0;
        DateTime fireTime;
        std::int32_t repeatSeconds = 0;  // 0: once
        std::string title;
        std::string text;
    };

    static constexpr const char* FILE_NAME = "notifications.json";

    // Reads the schedule kept from earlier runs. A damaged file (a field missing or of another
    // type, an id or interval beyond 32 bits) is reported and set aside; the schedule then
    // starts empty. Never throws.
    static void Initialize();
    static void Schedule(std::int32_t secondsFromNow, std::int32_t repeatSeconds, const std::string& title,
                         const std::string& text, std::int32_t id);
    static void Cancel(std::int32_t id);
    static const std::vector<Entry>& Scheduled();

    // Forgets the schedule in memory (tests; the next Initialize reads the file again).
    static void Reset();
};
