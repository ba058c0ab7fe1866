#include "frame/services/notifications/LocalNotifications.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/AppData.h"
#include "engine/Files.h"
#include "engine/JsonLimits.h"
#include "engine/JsonText.h"
#include "frame/DebugLog.h"

namespace {

struct NotificationState {
    bool loaded = false;
    std::vector<LocalNotifications::Entry> entries;
};

NotificationState& notificationState() {
    static NotificationState s;
    return s;
}

std::filesystem::path file() { return Engine::AppData::Folder() / LocalNotifications::FILE_NAME; }

void load(NotificationState& s) {
    s.loaded = true;
    s.entries.clear();
    auto text = Engine::Files::ReadText(file());
    if (!text) return;
    nlohmann::json document;
    bool ok = Engine::JsonNestingWithinLimit(*text) && !(document = Engine::JsonText::ParseOrDiscard(*text)).is_discarded() &&
              document.is_object() && document.contains("notifications") && document["notifications"].is_array();
    if (ok) {
        for (const auto& n : document["notifications"]) {
            if (!n.is_object() || !n.value("id", nlohmann::json()).is_number_integer() || !n.contains("fire_time") ||
                !n["fire_time"].is_string()) {
                ok = false;
                break;
            }
            auto fire = DateTime::ParseIso(n["fire_time"].get<std::string>());
            if (!fire) {
                ok = false;
                break;
            }
            s.entries.push_back({n["id"].get<std::int32_t>(), *fire, n.value("repeat_seconds", 0),
                                 n.value("title", std::string()), n.value("text", std::string())});
        }
    }
    if (!ok) {
        s.entries.clear();
        DebugLog::Log("DEBUG - NOTIFICATIONS - " + file().string() + " is damaged; the schedule starts empty", true);
    }
}

void save(const NotificationState& s) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& e : s.entries)
        list.push_back({{"id", e.id},
                        {"fire_time", e.fireTime.ToIsoString()},
                        {"repeat_seconds", e.repeatSeconds},
                        {"title", e.title},
                        {"text", e.text}});
    const std::string text =
        Engine::JsonText::Dump(nlohmann::ordered_json{{"notifications", list}}, -1, Engine::JsonText::ErrorHandler::replace);
    if (!Engine::Files::WriteAtomic(file(), text))
        DebugLog::Log("DEBUG - NOTIFICATIONS - cannot write " + file().string(), true);
}

NotificationState& loaded() {
    NotificationState& s = notificationState();
    if (!s.loaded) load(s);
    return s;
}

}  // namespace

void LocalNotifications::Initialize() { loaded(); }

void LocalNotifications::Schedule(std::int32_t secondsFromNow, std::int32_t repeatSeconds, const std::string& title,
                                  const std::string& text, std::int32_t id) {
    NotificationState& s = loaded();
    std::erase_if(s.entries, [id](const Entry& e) { return e.id == id; });
    const DateTime now = DateTime::FromUtc(Engine::Clock::UtcNow());
    const std::int64_t ticks = std::min(now.Ticks + static_cast<std::int64_t>(secondsFromNow) * DateTime::TicksPerSecond,
                                        DateTime::MaxTicks);
    s.entries.push_back({id, DateTime(ticks, DateTimeKind::Utc), repeatSeconds, title, text});
    save(s);
}

void LocalNotifications::Cancel(std::int32_t id) {
    NotificationState& s = loaded();
    if (std::erase_if(s.entries, [id](const Entry& e) { return e.id == id; }) > 0) save(s);
}

const std::vector<LocalNotifications::Entry>& LocalNotifications::Scheduled() { return loaded().entries; }

void LocalNotifications::Reset() { notificationState() = NotificationState(); }
