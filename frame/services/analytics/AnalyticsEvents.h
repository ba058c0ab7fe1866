/*
 * Defines plain records that write themselves into a JSON object, one for the session and one for
 * each kind of event. Json is an ordered_json, which keeps keys in insertion order, so the order
 * of the assignments in each ToJson is the order on the wire; the default nlohmann::json would
 * sort them. AnalyticsManager fills a record and takes the event's name from GetEventName. Every
 * key is written whether or not its field was filled, so unset fields go out with their defaults.
 */
#pragma once
// The analytics wire records: the envelope and the ten event records, each written as compact
// JSON with its keys in the order given here.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Analytics {

using Json = nlohmann::ordered_json;

// Becomes the "game_session" part of the envelope. SendEnvelope sets the device token and the two
// version fields; player_id keeps its default "1".
struct AnalyticsGameSessionData {
    std::string session_token;
    std::string device_token;
    std::string player_id = "1";
    std::string app_version;
    std::string client_app_version;
    // Assigning by key turns a null Json into an object, so the caller may pass a member it has
    // just created.
    void ToJson(Json& j) const {
        j["session_token"] = session_token;
        j["device_token"] = device_token;
        j["player_id"] = player_id;
        j["app_version"] = app_version;
        j["client_app_version"] = client_app_version;
    }
};

}  // namespace Analytics

namespace Analytics::Events {

// Log_Registation sets the client version, country, language, register time and user type. The
// device and platform defaults go out unchanged.
struct AnalyticsEventRegistration {
    std::string app_version_client, app_version_server, country, device = "mobile", game_fb_id, invited_by,
        language, login_type, quill_id, platform = "google_play", portal_fb_id, register_ip;
    // Seconds since 1970 in 32 bits, so the largest value is 2147483647; the caller clamps to that
    // before it narrows.
    std::int32_t register_time = 0;
    std::string session_token, url, user_type;
    static const char* GetEventName() { return "registration"; }
    void ToJson(Json& j) const {
        j["app_version_client"] = app_version_client;
        j["app_version_server"] = app_version_server;
        j["country"] = country;
        j["device"] = device;
        j["game_fb_id"] = game_fb_id;
        j["invited_by"] = invited_by;
        j["language"] = language;
        j["login_type"] = login_type;
        j["quill_id"] = quill_id;
        j["platform"] = platform;
        j["portal_fb_id"] = portal_fb_id;
        j["register_ip"] = register_ip;
        j["register_time"] = register_time;
        j["session_token"] = session_token;
        j["url"] = url;
        j["user_type"] = user_type;
    }
};

// Log_Login fills only app_version_client; the other keys are still sent.
struct AnalyticsEventLogin {
    std::string app_version_client, app_version_server, device = "mobile", login_ip, login_type,
        platform = "google_play", url;
    static const char* GetEventName() { return "login"; }
    void ToJson(Json& j) const {
        j["app_version_client"] = app_version_client;
        j["app_version_server"] = app_version_server;
        j["device"] = device;
        j["login_ip"] = login_ip;
        j["login_type"] = login_type;
        j["platform"] = platform;
        j["url"] = url;
    }
};

// The numbers are 32-bit and start at 0, so a value that was not measured is sent as 0 and its key
// is not dropped.
struct AnalyticsEventCapabilities {
    std::string device_model;
    std::int32_t dpi = 0, graphics_memory_size = 0;
    std::string language, os, os_version;
    std::int32_t resolution_x = 0, resolution_y = 0, system_memory_size = 0;
    static const char* GetEventName() { return "capabilities"; }
    void ToJson(Json& j) const {
        j["device_model"] = device_model;
        j["dpi"] = dpi;
        j["graphics_memory_size"] = graphics_memory_size;
        j["language"] = language;
        j["os"] = os;
        j["os_version"] = os_version;
        j["resolution_x"] = resolution_x;
        j["resolution_y"] = resolution_y;
        j["system_memory_size"] = system_memory_size;
    }
};

struct AnalyticsEventDeviceAdvertisingId {
    std::string platform, id;
    // Goes out as a JSON true or false, not as text.
    bool tracking_enabled = false;
    static const char* GetEventName() { return "device_ad_id_obtained"; }
    void ToJson(Json& j) const {
        j["platform"] = platform;
        j["id"] = id;
        j["tracking_enabled"] = tracking_enabled;
    }
};

// The step and level come from the running game through IAppFlow and the action from the caller;
// the version stays at "0.1" unless it is set.
struct AnalyticsEventTutorialStep {
    std::string tutorial_version = "0.1";
    std::int32_t step = 0, level = 0;
    std::string action;
    static const char* GetEventName() { return "tutorial_step"; }
    void ToJson(Json& j) const {
        j["tutorial_version"] = tutorial_version;
        j["step"] = step;
        j["level"] = level;
        j["action"] = action;
    }
};

// AnalyticsManager builds this record with a braced list, which fills the fields in declaration
// order: name, then value. Both are strings, so swapping the declarations would still compile and
// would exchange the two on the wire.
struct AnalyticsGameEventCustom {
    std::string name, value;
    static const char* GetEventName() { return "custom_event"; }
    void ToJson(Json& j) const {
        j["name"] = name;
        j["value"] = value;
    }
};

// Also filled from a braced list. The two fields have the same type, so their declaration order
// must stay quest id, then tile count.
struct AnalyticsGameEventQuestFinishTilesCount {
    std::int32_t quest_id = 0, tile_count = 0;
    static const char* GetEventName() { return "quest_finish_tiles_count"; }
    void ToJson(Json& j) const {
        j["quest_id"] = quest_id;
        j["tile_count"] = tile_count;
    }
};

struct AnalyticsGameEventVisitMap {
    std::int32_t location_id = 0;
    static const char* GetEventName() { return "visit_map"; }
    void ToJson(Json& j) const { j["location_id"] = location_id; }
};

struct AnalyticsEventAppsflyerIdObtained {
    std::string appsflyer_id;
    static const char* GetEventName() { return "appsflyer_id_obtained"; }
    void ToJson(Json& j) const { j["appsflyer_id"] = appsflyer_id; }
};

// The conversion data is one string value: if it holds JSON text, that text is escaped and not
// nested as an object.
struct AnalyticsEventAppsflyerConversionData {
    std::string appsflyer_id, conversion_data;
    static const char* GetEventName() { return "appsflyer"; }
    void ToJson(Json& j) const {
        j["appsflyer_id"] = appsflyer_id;
        j["conversion_data"] = conversion_data;
    }
};

}  // namespace Analytics::Events
