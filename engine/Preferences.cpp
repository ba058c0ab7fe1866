/*
 * Serves preference reads and writes from one JSON object in memory. Each public call takes the
 * store's mutex, and all but Reload then go through values(), which reads the file on first use.
 * Writes change the object and hand the whole of it to save(), while reads never write the file. A
 * damaged file is moved away, and if that fails, saving is switched off so the file survives and
 * new values live only in memory.
 */
#include "engine/Preferences.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <mutex>
#include <system_error>
#include <nlohmann/json.hpp>

#include "engine/AppData.h"
#include "engine/Files.h"
#include "engine/JsonLimits.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

namespace Engine {
namespace {

struct Store {
    std::mutex mutex;
    bool loaded = false;
    // False while a damaged file that could not be set aside is still in the way.
    bool writable = true;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

Store& store() {
    static Store s;
    return s;
}

std::filesystem::path file() { return AppData::Folder() / "preferences.json"; }

// Keeps the damaged file for inspection instead of overwriting it on the next save.
void setAside(Store& s) {
    std::string error;
    if (auto aside = Files::SetAside(file(), error)) {
        Log::Error("Preferences file is damaged and was set aside as " + aside->string());
        return;
    }
    s.writable = false;
    Log::Error("Preferences file " + file().string() + " is damaged and " + error + "; preferences are not saved in this run");
}

// Caller holds the lock.
nlohmann::ordered_json& values(Store& s) {
    if (!s.loaded) {
        // Set before the read, so a missing or damaged file is tried once and not on each access;
        // Reload() clears it.
        s.loaded = true;
        s.writable = true;
        s.values = nlohmann::ordered_json::object();
        if (auto text = Files::ReadText(file())) {
            nlohmann::ordered_json parsed;
            // Text nested too deep is not parsed: parsed then stays null and fails the object test
            // below, just as discarded text or a top-level array does.
            if (JsonNestingWithinLimit(*text)) parsed = JsonText::ParseOrderedOrDiscard(*text);
            if (parsed.is_object())
                s.values = std::move(parsed);
            else
                setAside(s);
        }
    }
    return s.values;
}

void save(Store& s) {
    if (!s.writable) return;
    // A failed write is only logged; the change stays in memory and goes out with the next save
    // that succeeds.
    if (!Files::WriteAtomic(file(), JsonText::Dump(s.values))) Log::Error("Could not save preferences to " + file().string());
}

// The stored number as T, or none when T cannot hold it (converting it would be undefined).
template <class T>
std::optional<T> numberAs(const nlohmann::ordered_json& value) {
    if constexpr (std::is_integral_v<T>) {
        // Whole numbers from zero up are parsed as unsigned, while SetInt stores a signed value,
        // so both kinds are handled. Comparing in 64 bits refuses 3000000000 for a 32-bit int
        // instead of wrapping it.
        if (value.is_number_unsigned()) {
            const auto n = value.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(n);
        }
        if (value.is_number_integer()) {
            const auto n = value.get<std::int64_t>();
            if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return std::nullopt;
            return static_cast<T>(n);
        }
        // Cut toward zero, so anything short of the next integer past a limit fits.
        const double d = value.get<double>();
        // For a 32-bit int, 2147483647.9 passes and becomes 2147483647, while 2147483648.0 is
        // refused. The test is negated so that NaN, which fails both comparisons, is refused too.
        if (!(d > static_cast<double>(std::numeric_limits<T>::min()) - 1.0 &&
              d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
            return std::nullopt;
        return static_cast<T>(d);
    } else {
        const double d = value.get<double>();
        if (!(d >= -static_cast<double>(std::numeric_limits<T>::max()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max())))
            return std::nullopt;
        return static_cast<T>(d);
    }
}

template <class T>
T get(std::string_view key, T fallback) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto& v = values(s);
    auto it = v.find(std::string(key));
    if (it == v.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        // A value of another type yields the fallback but stays stored.
        return it->is_string() ? it->template get<std::string>() : fallback;
    } else {
        if (!it->is_number()) return fallback;
        if (auto number = numberAs<T>(*it)) return *number;
        // Reported once: the entry is dropped, and the next save leaves it out.
        Log::Error("Preferences entry '" + std::string(key) + "' (" + it->dump() + ") is out of range and is dropped");
        v.erase(it);
        return fallback;
    }
}

template <class T>
void set(std::string_view key, T value) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    values(s)[std::string(key)] = std::move(value);
    save(s);
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) { return get<int>(key, fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) { return get<float>(key, fallback); }
std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return get<std::string>(key, std::string(fallback));
}

bool Preferences::HasKey(std::string_view key) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return values(s).contains(std::string(key));
}

void Preferences::SetInt(std::string_view key, int value) { set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // Deleting an absent key leaves the file untouched.
    if (values(s).erase(std::string(key)) > 0) save(s);
}

void Preferences::DeleteAll() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // Going through values() first matters: it sets loaded, so a later access does not read the
    // old entries back, and it deals with a damaged file before save() runs.
    values(s) = nlohmann::ordered_json::object();
    save(s);
}

void Preferences::Reload() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // Values that never reached the file are lost at the next access.
    s.loaded = false;
}

}  // namespace Engine
