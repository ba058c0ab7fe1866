#pragma once
// The rewarded-video service, reached through AppContext::AdManager by the popups that offer
// a video reward.
#include <functional>
#include <string>

class IAdManager {
public:
    virtual ~IAdManager() = default;
    virtual void Init() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded,
                                   std::function<void(const std::string& description)> onFailed) = 0;
    virtual void OnPauseChanged(bool pauseStatus) = 0;
    virtual void Dispose() = 0;
};
