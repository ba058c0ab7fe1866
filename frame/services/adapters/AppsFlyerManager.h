#pragma once
// The attribution adapter. The desktop has no attribution service, so the start says so
// and no id is ever obtained; the listener callbacks keep the game's behaviour for a
// service that delivers. The service's debug logging and the echo of the conversion data
// are for developer mode only.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

namespace Game::Services {

class AppsFlyerManager : public Engine::Component {
public:
    static void RegisterType();
    static inline const std::string IOS_ApplicationId = "null";
    // The developer key (deployment setting ATTRIBUTION_KEY).
    static std::string AppsFlyerKey();

    Engine::Handle<Engine::Text> DebugText;
    std::string AppsFlyerId;
    std::string ConversionData;

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& validateResult);
    void onAppOpenAttributionFailure(const std::string& error);
    void printCallback(const std::string& text);
    // The attribution event "af_tutorial_completion", at most once per run.
    static void SendTutorialFinishEvent();
    static void ResetRun();

    std::string TypeName() const override { return "AppsFlyerManager"; }

protected:
    void Start() override;
};

}  // namespace Game::Services
