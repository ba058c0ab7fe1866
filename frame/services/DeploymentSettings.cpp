/*
 * Looks a setting up by name, first in the process environment and then in a JSON file in the app
 * data folder. The file is read on the first lookup that the environment does not answer, and its
 * string values stay in one static state for later calls. GetUrl and Require both build on Get, so
 * an empty value is no value for them either.
 */
#include "frame/services/DeploymentSettings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/AppData.h"
#include "engine/JsonLimits.h"
#include "engine/JsonText.h"
#include "frame/DebugLog.h"

namespace {

struct State {
    bool loaded = false;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> file;
    std::set<std::string, std::less<>> reported;
};

State& state() {
    static State s;
    return s;
}

void loadFile(State& s) {
    // Set before anything can fail, so a missing or refused file is not tried again until Reset.
    s.loaded = true;
    const auto path = Engine::AppData::Folder() / DeploymentSettings::FILE_NAME;
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0) return;
    // Credentials live here: a file others may read (or change) is not used at all.
    if ((info.st_mode & 077) != 0) {
        // Mode 0644 ends here (0644 & 077 = 044), while mode 0600 passes (0600 & 077 = 0).
        DebugLog::Log("DEBUG - SETTINGS - " + path.string() + " is readable or writable by others; it is not used (chmod 600 it)",
                      true);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    nlohmann::json document;
    // Nesting is checked before the parse, so text nested too deeply never reaches the parser.
    if (!in || !Engine::JsonNestingWithinLimit(body) ||
        (document = Engine::JsonText::ParseOrDiscard(body)).is_discarded() || !document.is_object()) {
        DebugLog::Log("DEBUG - SETTINGS - " + path.string() + " is not a JSON object; it is not used", true);
        return;
    }
    // Values that are not strings are skipped without a log line: a number under a key leaves that
    // setting unset.
    for (const auto& [key, value] : document.items())
        if (value.is_string()) s.file[key] = value.get<std::string>();
}

}  // namespace

std::optional<std::string> DeploymentSettings::Get(std::string_view name) {
    const std::string variable = "STRATA_" + std::string(name);
    // A variable that is set but empty does not hide the file's value.
    if (const char* value = std::getenv(variable.c_str()); value && *value) return std::string(value);
    State& s = state();
    if (!s.loaded) loadFile(s);
    if (auto it = s.file.find(name); it != s.file.end() && !it->second.empty()) return it->second;
    return std::nullopt;
}

std::optional<std::string> DeploymentSettings::GetUrl(std::string_view name) {
    auto url = Get(name);
    if (!url) return url;
    while (!url->empty() && url->back() == '/') url->pop_back();
    // A value of slashes alone, such as "/", is stripped to nothing and counts as not set.
    if (url->empty()) return std::nullopt;
    return url;
}

bool DeploymentSettings::Require(std::string_view service, std::string_view name) {
    if (Get(name)) return true;
    State& s = state();
    const std::string key = std::string(service) + "/" + std::string(name);
    // insert reports true only for a new key, so each pair of service and name is logged once.
    if (s.reported.insert(key).second)
        DebugLog::Log("DEBUG - " + std::string(service) + " - STRATA_" + std::string(name) + " is not set: nothing is sent");
    return false;
}

// This also forgets which missing settings were reported, so they are logged again.
void DeploymentSettings::Reset() { state() = State(); }
