#pragma once
// The rewarded-video service over a mediation SDK. In developer mode (the desktop's stand-in
// for the engine's editor) every video is available and rewarded at once. Each request gets
// its own listener; a newer request stops the older one listening, so a video closed
// without a reward never receives the reward of a later one, and each onRewarded runs at
// most once.
#include <functional>
#include <memory>
#include <string>

#include "frame/services/ads/IAdManager.h"
#include "gamestate/services/ads/IRewardedVideoSdk.h"

namespace Ads {

class IronSourceEventAdapter {
public:
    IronSourceEventAdapter(IRewardedVideoSdk& sdk, std::function<void(const std::string&)> onEventReceived,
                           std::function<void()> onRewarded, std::function<void(const std::string&)> onFailed);
    ~IronSourceEventAdapter();
    IronSourceEventAdapter(const IronSourceEventAdapter&) = delete;
    IronSourceEventAdapter& operator=(const IronSourceEventAdapter&) = delete;
    void StopListening();

private:
    IRewardedVideoSdk& _sdk;
    std::function<void()> _onRewarded;
    std::function<void(const std::string&)> _onFailed;
    std::function<void(const std::string&)> _onEventReceived;
    Engine::EventToken _opened = 0, _closed = 0, _rewarded = 0, _failed = 0;
};

class IronSourceAdManager : public IAdManager {
public:
    explicit IronSourceAdManager(std::unique_ptr<IRewardedVideoSdk> sdk = nullptr);
    ~IronSourceAdManager() override;

    // The theme setting "ironsource_app_key".
    static std::string AppKey();

    void Init() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded,
                           std::function<void(const std::string& description)> onFailed) override;
    void OnPauseChanged(bool pauseStatus) override;
    void Dispose() override;
    void TrackVideoEvents(const std::string&, const std::string&) {}

    IRewardedVideoSdk& Sdk() { return *_sdk; }

private:
    static bool EditorMode();
    std::unique_ptr<IRewardedVideoSdk> _sdk;
    std::unique_ptr<IronSourceEventAdapter> _eventAdapterCache;
    Engine::EventToken _openedToken = 0, _closedToken = 0;
};

}  // namespace Ads
