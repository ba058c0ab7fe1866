/*
 * Keeps the notification schedule in memory and mirrors it to a JSON file. The public calls that
 * need the schedule go through `loaded`, which reads the file on first use, so calling Initialize
 * first is optional. Schedule and Cancel change the shared list and then `save` writes it out. A
 * file with one bad entry is rejected as a whole, and if it cannot be moved aside, saving stays
 * off so that it is not overwritten.
 */
#include "frame/services/notifications/LocalNotifications.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/AppData.h"
#include "engine/Files.h"
#include "engine/JsonLimits.h"
#include "engine/JsonText.h"
#include "frame/DebugLog.h"

namespace {

struct NotificationState {
    bool loaded = false;
    // False while a damaged file that could not be set aside is still in the way.
    bool writable = true;
    std::vector<LocalNotifications::Entry> entries;
};

NotificationState& notificationState() {
    static NotificationState s;
    return s;
}

std::filesystem::path file() { return Engine::AppData::Folder() / LocalNotifications::FILE_NAME; }

// A 32-bit field: an integer of that range, nothing wider cut down to it.
std::optional<std::int32_t> int32Field(const nlohmann::json& entry, const char* key, bool required) {
    auto it = entry.find(key);
    if (it == entry.end()) return required ? std::nullopt : std::optional<std::int32_t>(0);
    // Must come before the signed test, which is also true for unsigned numbers. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check; here it is refused, as is
    // 3000000000, which is above 2147483647.
    if (it->is_number_unsigned()) {
        const auto n = it->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    // Fractions such as 1.5 are refused here, not rounded.
    if (!it->is_number_integer()) return std::nullopt;
    const auto n = it->get<std::int64_t>();
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

std::optional<std::string> textField(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    // A missing text counts as empty, while one of another type makes the entry invalid.
    if (it == entry.end()) return std::string();
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// One entry as written by `save`; none when any field is missing where required or of another type.
std::optional<LocalNotifications::Entry> readEntry(const nlohmann::json& n) {
    if (!n.is_object()) return std::nullopt;
    auto id = int32Field(n, "id", true);
    auto repeat = int32Field(n, "repeat_seconds", false);
    auto title = textField(n, "title");
    auto text = textField(n, "text");
    auto fireText = n.find("fire_time");
    // Only "id" and "fire_time" must be present; the other fields have defaults but still need the
    // right type.
    if (!id || !repeat || !title || !text || fireText == n.end() || !fireText->is_string()) return std::nullopt;
    auto fire = DateTime::ParseIso(fireText->get<std::string>());
    if (!fire) return std::nullopt;
    return LocalNotifications::Entry{*id, *fire, *repeat, std::move(*title), std::move(*text)};
}

void load(NotificationState& s) {
    // Set before reading, so a missing or damaged file is not read again on every call.
    s.loaded = true;
    s.writable = true;
    s.entries.clear();
    auto text = Engine::Files::ReadText(file());
    // No text to read gives an empty schedule that may be saved.
    if (!text) return;
    nlohmann::json document;
    // The order matters: nesting is checked before parsing, and the object test comes before the
    // lookup by key.
    bool ok = Engine::JsonNestingWithinLimit(*text) && !(document = Engine::JsonText::ParseOrDiscard(*text)).is_discarded() &&
              document.is_object() && document.contains("notifications") && document["notifications"].is_array();
    if (ok) {
        for (const auto& n : document["notifications"]) {
            auto entry = readEntry(n);
            if (!entry) {
                ok = false;
                break;
            }
            s.entries.push_back(std::move(*entry));
        }
    }
    if (ok) return;
    // Drops the good entries that were read before the bad one, so no partial schedule remains.
    s.entries.clear();
    // Kept for inspection, like every damaged file: the next schedule is written beside it.
    std::string error;
    if (auto aside = Engine::Files::SetAside(file(), error)) {
        DebugLog::Log("DEBUG - NOTIFICATIONS - " + file().string() + " is damaged; the schedule starts empty (the file is kept as " +
                          aside->filename().string() + ")",
                      true);
        return;
    }
    // From here on `save` does nothing, so changes last only in memory until a reload succeeds in
    // clearing the way.
    s.writable = false;
    DebugLog::Log("DEBUG - NOTIFICATIONS - " + file().string() + " is damaged; the schedule starts empty and is not saved in this run: the file " + error, true);
}

void save(const NotificationState& s) {
    if (!s.writable) return;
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
    // The new entry goes to the end, so rescheduling an id also changes its place in the list.
    std::erase_if(s.entries, [id](const Entry& e) { return e.id == id; });
    const DateTime now = DateTime::FromUtc(Engine::Clock::UtcNow());
    // Widened to 64 bits before multiplying, then capped at the latest DateTime. There is no lower
    // cap: a negative delay gives a fire time in the past.
    const std::int64_t ticks = std::min(now.Ticks + static_cast<std::int64_t>(secondsFromNow) * DateTime::TicksPerSecond,
                                        DateTime::MaxTicks);
    s.entries.push_back({id, DateTime(ticks, DateTimeKind::Utc), repeatSeconds, title, text});
    save(s);
}

void LocalNotifications::Cancel(std::int32_t id) {
    NotificationState& s = loaded();
    // An unknown id leaves the file untouched.
    if (std::erase_if(s.entries, [id](const Entry& e) { return e.id == id; }) > 0) save(s);
}

// Returns the live list, not a copy: a later Schedule, Cancel or Reset changes it and can
// invalidate iterators into it.
const std::vector<LocalNotifications::Entry>& LocalNotifications::Scheduled() { return loaded().entries; }

// Leaves the file alone. It also clears `loaded`, so the next call that needs the schedule reads
// the file again, and `writable` starts out true.
void LocalNotifications::Reset() { notificationState() = NotificationState(); }
