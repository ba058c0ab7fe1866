#include "engine/Preferences.h"

#include <filesystem>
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

// "preferences.json.damaged", or the first free "preferences.json.damaged-N".
std::filesystem::path freeAsideName() {
    std::error_code ec;
    for (int n = 1;; ++n) {
        auto aside = file();
        aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) || n == 1000) return aside;
    }
}

// Keeps the damaged file for inspection instead of overwriting it on the next save.
void setAside(Store& s) {
    auto aside = freeAsideName();
    std::error_code ec;
    std::filesystem::rename(file(), aside, ec);
    if (!ec) {
        Log::Error("Preferences file is damaged and was set aside as " + aside.string());
        return;
    }
    s.writable = false;
    Log::Error("Preferences file " + file().string() + " is damaged and could not be set aside as " + aside.string() +
               " (" + ec.message() + "); preferences are not saved in this run");
}

// Caller holds the lock.
nlohmann::ordered_json& values(Store& s) {
    if (!s.loaded) {
        s.loaded = true;
        s.writable = true;
        s.values = nlohmann::ordered_json::object();
        if (auto text = Files::ReadText(file())) {
            nlohmann::ordered_json parsed;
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
    if (!Files::WriteAtomic(file(), JsonText::Dump(s.values))) Log::Error("Could not save preferences to " + file().string());
}

template <class T>
T get(std::string_view key, T fallback) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto& v = values(s);
    auto it = v.find(std::string(key));
    if (it == v.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->template get<std::string>() : fallback;
    } else {
        return it->is_number() ? it->template get<T>() : fallback;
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
    if (values(s).erase(std::string(key)) > 0) save(s);
}

void Preferences::DeleteAll() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    values(s) = nlohmann::ordered_json::object();
    save(s);
}

void Preferences::Reload() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
}

}  // namespace Engine
