#pragma once
// The analytics sender and its event builders. Every event goes as one HTTP PUT of its JSON
// envelope to the development or production endpoint, with that endpoint's Basic credential;
// nothing is queued or retried. Without the endpoint or credential setting nothing is sent.
#include <cstdint>
#include <string>

#include "engine/Http.h"
#include "frame/services/analytics/AnalyticsEvents.h"

class AnalyticsManager {
public:
    template <class T>
    static void Send(const std::string& eventName, const T& eventData) {
        Analytics::Json data;
        eventData.ToJson(data);
        SendEnvelope(eventName, std::move(data));
    }

    static void Log_Registation();
    static void Log_Login();
    static void Log_Capabilities();
    static void Log_DeviceAdvertisingId();
    static void Log_TutorialStep(const std::string& tutorialActionName);
    static void Log_GameCustomEvent(const std::string& name, const std::string& value);
    static void Log_GameQuestFinishTilesCount(std::int32_t questId, std::int32_t tileCount);
    static void Log_GameVisitMap(std::int32_t locationId);
    static void Log_AppsflyerIdObtained(const std::string& appsflyerId);
    static void Log_AppsflyerConversionData(const std::string& appsflyerId, const std::string& conversionData);

    // What the envelope reports, and the device facts the events carry.
    static std::string AppVersionText();
    static std::string ClientAppVersion();
    static std::string LanguageName();
    static std::string RuntimePlatformName();
    // ServerTime as 2026-12-18T07:05:09+00:00.
    static std::string Timestamp();
    static const char* PathFor(bool development) { return development ? "/kq7_dev.payment" : "/kq7_prod.payment"; }

private:
    static void SendEnvelope(const std::string& eventName, Analytics::Json eventData);
};
