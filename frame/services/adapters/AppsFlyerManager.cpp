/*
 * Receives attribution callbacks, writes them to the log and an optional on-screen text, and
 * forwards conversion data to analytics. Start only logs, first checking that the attribution key
 * is set, and begins no request. The tutorial event is likewise only logged, behind a flag that
 * all instances share.
 */
#include "frame/services/adapters/AppsFlyerManager.h"

#include "engine/scene/ComponentRegistration.h"

#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/services/DeploymentSettings.h"
#include "frame/services/analytics/AnalyticsManager.h"

namespace Game::Services {

namespace {
bool tutorialFinishSent = false;
}

// Empty when the setting is missing, so callers need no optional.
std::string AppsFlyerManager::AppsFlyerKey() {
    return DeploymentSettings::Get(DeploymentSettings::ATTRIBUTION_KEY).value_or(std::string());
}

void AppsFlyerManager::Start() {
    DebugLog::Log("Initializing AppsFlyer");
    if (!DeploymentSettings::Require("APPSFLYER", DeploymentSettings::ATTRIBUTION_KEY)) return;
    // No attribution service on this platform: no id (so no "appsflyer_id_obtained"), no
    // conversion data.
    DebugLog::Log("DEBUG - APPSFLYER - no attribution service on this platform");
}

void AppsFlyerManager::printCallback(const std::string& text) {
    DebugLog::Log(text);
    // The text is optional: without a live DebugText the message goes to the log alone. Each
    // message is appended, so earlier ones stay visible.
    if (Engine::Text* debug = DebugText.Get()) debug->text += text + "\n";
}

// The data is stored even when empty, replacing what an earlier call left, but only non-empty data
// makes an analytics event. AppsFlyerId goes along as it stands at that moment.
void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    if (Constants::DEVELOPER_MODE) printCallback("AppsFlyerTrackerCallbacks:: got conversion data = " + conversionData);
    ConversionData = conversionData;
    if (!conversionData.empty()) AnalyticsManager::Log_AppsflyerConversionData(AppsFlyerId, conversionData);
}

void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    printCallback("AppsFlyerTrackerCallbacks:: got conversion data error = " + error);
}

void AppsFlyerManager::onAppOpenAttribution(const std::string& validateResult) {
    printCallback("AppsFlyerTrackerCallbacks:: got onAppOpenAttribution  = " + validateResult);
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    printCallback("AppsFlyerTrackerCallbacks:: got onAppOpenAttributionFailure error = " + error);
}

void AppsFlyerManager::SendTutorialFinishEvent() {
    if (tutorialFinishSent) return;
    // Set on the first call, so later calls return early until ResetRun clears it.
    tutorialFinishSent = true;
    DebugLog::Log("DEBUG - APPSFLYER - no attribution service: af_tutorial_completion not sent");
}

void AppsFlyerManager::ResetRun() { tutorialFinishSent = false; }

// Only DebugText is registered as a field; AppsFlyerId and ConversionData remain run-time state.
void AppsFlyerManager::RegisterType() {
    ENGINE_REGISTER_COMPONENT(AppsFlyerManager, "AppsFlyerManager",
                              field("DebugText", &AppsFlyerManager::DebugText));
}

}  // namespace Game::Services
