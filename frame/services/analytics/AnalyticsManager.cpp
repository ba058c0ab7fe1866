/*
 * Builds analytics events and hands them on as HTTP requests. Each Log_ method that sends fills a
 * record from the device, the clock, the game or its arguments, then passes it to Send with its
 * event name. SendEnvelope wraps an event's JSON with the session data and a timestamp, picks the
 * development or live settings, and gives the request to the installed IAnalyticsSender. When the
 * address or credential is not set, the event is dropped and not kept for later.
 */
#include "frame/services/analytics/AnalyticsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/Device.h"
#include "engine/JsonText.h"
#include "engine/Numbers.h"
#include "engine/Preferences.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/IAppFlow.h"
#include "frame/Utils/DateTime.h"
#include "frame/services/DeploymentSettings.h"
#include "frame/services/ServiceTable.h"
#include "frame/services/analytics/AnalyticsSender.h"

namespace {

// The build's version text (the engine has none of its own to report).
constexpr const char* APP_VERSION_TEXT = "1.0";

// A new AppVersion needs its own case here, or it is reported as "Default" by the last return.
const char* appVersionName(AppVersion version) {
    switch (version) {
        case AppVersion::Default: return "Default";
        case AppVersion::EGYPT: return "EGYPT";
        case AppVersion::AZTEC: return "AZTEC";
        case AppVersion::SPOOKY: return "SPOOKY";
        case AppVersion::DETECTIVE: return "DETECTIVE";
    }
    return "Default";
}

// Indent -1 gives compact JSON on one line. The replace handler swaps invalid UTF-8 for the
// replacement character; nlohmann's strict default would throw, and one bad byte in a name or
// value would then lose the event.
std::string dump(const Analytics::Json& json) { return Engine::JsonText::Dump(json, -1, Engine::JsonText::ErrorHandler::replace); }

}  // namespace

std::string AnalyticsManager::AppVersionText() { return APP_VERSION_TEXT; }

std::string AnalyticsManager::ClientAppVersion() { return appVersionName(Constants::APP_VERSION); }

// The whole code must match a key: "en" gives "English", while a longer form such as "en-US" would
// give "Unknown". The table is built once, on the first call.
std::string AnalyticsManager::LanguageName() {
    static const std::map<std::string, std::string> names = {
        {"ar", "Arabic"},    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},    {"el", "Greek"},
        {"en", "English"},   {"es", "Spanish"},   {"fi", "Finnish"},    {"fr", "French"},    {"hu", "Hungarian"},
        {"it", "Italian"},   {"ja", "Japanese"},  {"ko", "Korean"},     {"nl", "Dutch"},     {"no", "Norwegian"},
        {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},   {"sk", "Slovak"},
        {"sv", "Swedish"},   {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"zh", "Chinese"},
    };
    auto it = names.find(Engine::Device::Language());
    return it == names.end() ? "Unknown" : it->second;
}

std::string AnalyticsManager::RuntimePlatformName() { return "LinuxPlayer"; }

// Date, "T" and time to the second take 10 + 1 + 8 = 19 characters, so the cut drops any fraction
// or zone that follows. The fixed "+00:00" is right only while ServerNow is in UTC.
std::string AnalyticsManager::Timestamp() {
    return DateTime::ServerNow().ToIsoString().substr(0, 19) + "+00:00";
}

// The choice between development and live settings follows DEVELOPER_MODE_ONSTARTUP, not
// DEVELOPER_MODE, which sets the user type at registration.
void AnalyticsManager::SendEnvelope(const std::string& eventName, Analytics::Json eventData) {
    const bool development = Constants::DEVELOPER_MODE_ONSTARTUP;
    const std::string& urlName = development ? DeploymentSettings::ANALYTICS_DEV_URL : DeploymentSettings::ANALYTICS_URL;
    const std::string& credentialName =
        development ? DeploymentSettings::ANALYTICS_DEV_CREDENTIAL : DeploymentSettings::ANALYTICS_CREDENTIAL;
    // Checked in its own statement because || stops at the first true operand: with both settings
    // missing, a single condition would report only one of them.
    const bool haveUrl = DeploymentSettings::Require("ANALYTICS", urlName);
    if (!DeploymentSettings::Require("ANALYTICS", credentialName) || !haveUrl) return;

    Analytics::AnalyticsGameSessionData session;
    session.device_token = Engine::Device::UniqueId();
    session.app_version = AppVersionText();
    session.client_app_version = ClientAppVersion();
    Analytics::Json envelope;
    envelope["event_type"] = eventName;
    // The index creates the member and ToJson fills it at once. The reference must not be kept,
    // since adding the next key to an ordered_json may move its members.
    session.ToJson(envelope["game_session"]);
    envelope["event_data"] = std::move(eventData);
    envelope["event_timestamp"] = Timestamp();
    const std::string json = dump(envelope);

    Engine::HttpRequest request;
    request.method = "PUT";
    request.url = *DeploymentSettings::GetUrl(urlName) + PathFor(development);
    // The credential is placed after "Basic " as it stands, so the setting has to hold the already
    // encoded form.
    request.headers = {{"Authorization", "Basic " + *DeploymentSettings::Get(credentialName)},
                       {"Content-Type", "application/json"}};
    // Copied and not moved, because the log line below still needs the text after the request has
    // been given away.
    request.body = json;
    // With no sender installed, Service answers the interface's null service, so no null check is
    // needed.
    Service<IAnalyticsSender>().Send(std::move(request));
    DebugLog::Log("DEBUG - Analytics Send Data - " + eventName + " - Data: " + json);
}

void AnalyticsManager::Log_Registation() {
    Analytics::Events::AnalyticsEventRegistration e;
    // Joins the variant and the build version, for example "EGYPT-1.0"; the login event sends the
    // build version alone.
    e.app_version_client = ClientAppVersion() + "-" + AppVersionText();
    e.country = LanguageName();
    e.language = LanguageName();
    // Seconds since 1970 (UTC), which fit the field's 32 bits until 2038; saturated after.
    const std::int64_t seconds = (DateTime::ServerNow().Ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    // Clamped while still 64 bits wide, because narrowing first could wrap to a negative number. A
    // clock before 1970 gives 0, and 3000000000 gives 2147483647.
    e.register_time = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
    e.user_type = Constants::DEVELOPER_MODE ? "tester" : "user";
    Send(e.GetEventName(), e);
}

void AnalyticsManager::Log_Login() {
    Analytics::Events::AnalyticsEventLogin e;
    e.app_version_client = AppVersionText();
    Send(e.GetEventName(), e);
}

void AnalyticsManager::Log_Capabilities() {
    Analytics::Events::AnalyticsEventCapabilities e;
    e.device_model = Engine::Device::Model();
    e.dpi = static_cast<std::int32_t>(Engine::Device::ScreenDpi());
    // No graphics device headless.
    e.graphics_memory_size = 0;
    e.language = LanguageName();
    e.os = RuntimePlatformName();
    e.os_version = Engine::Device::OperatingSystem();
    e.resolution_x = Engine::Device::ScreenWidth();
    e.resolution_y = Engine::Device::ScreenHeight();
    // The same clamp before narrowing: 16384 stays 16384, and a negative reading becomes 0.
    e.system_memory_size = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(Engine::Device::MemoryMegabytes(), 0, std::numeric_limits<std::int32_t>::max()));
    Send(e.GetEventName(), e);
}

void AnalyticsManager::Log_DeviceAdvertisingId() {
    // The desktop has no advertising identifier.
    DebugLog::Log("Platform not support advertising identifier!");
}

void AnalyticsManager::Log_TutorialStep(const std::string& tutorialActionName) {
    Analytics::Events::AnalyticsEventTutorialStep e;
    int step = 0;
    int level = 0;
    // TakeTutorialStep writes both numbers through its reference parameters. When it answers
    // false, the step is logged and dropped, so nothing is sent with the placeholder zeros.
    if (!Service<IAppFlow>().TakeTutorialStep(step, level)) {
        DebugLog::Log("DEBUG - ANALYTICS - no player yet: tutorial step " + tutorialActionName + " not sent");
        return;
    }
    e.step = step;
    e.level = level;
    e.action = tutorialActionName;
    Send(e.GetEventName(), e);
}

// The event name is always "custom_event"; the caller's name and value travel inside the event
// data.
void AnalyticsManager::Log_GameCustomEvent(const std::string& name, const std::string& value) {
    Send(Analytics::Events::AnalyticsGameEventCustom::GetEventName(), Analytics::Events::AnalyticsGameEventCustom{name, value});
}

void AnalyticsManager::Log_GameQuestFinishTilesCount(std::int32_t questId, std::int32_t tileCount) {
    Send(Analytics::Events::AnalyticsGameEventQuestFinishTilesCount::GetEventName(),
         Analytics::Events::AnalyticsGameEventQuestFinishTilesCount{questId, tileCount});
}

void AnalyticsManager::Log_GameVisitMap(std::int32_t locationId) {
    Send(Analytics::Events::AnalyticsGameEventVisitMap::GetEventName(), Analytics::Events::AnalyticsGameEventVisitMap{locationId});
}

void AnalyticsManager::Log_AppsflyerIdObtained(const std::string& appsflyerId) {
    Send(Analytics::Events::AnalyticsEventAppsflyerIdObtained::GetEventName(),
         Analytics::Events::AnalyticsEventAppsflyerIdObtained{appsflyerId});
}

void AnalyticsManager::Log_AppsflyerConversionData(const std::string& appsflyerId, const std::string& conversionData) {
    Send(Analytics::Events::AnalyticsEventAppsflyerConversionData::GetEventName(),
         Analytics::Events::AnalyticsEventAppsflyerConversionData{appsflyerId, conversionData});
}
