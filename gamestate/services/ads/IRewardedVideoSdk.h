#pragma once
// What the game uses of a rewarded-video mediation service. The desktop has none
// (`NoRewardedVideoSdk`); tests put their own in.
#include <functional>
#include <string>

#include "engine/Event.h"

namespace Ads {

class IRewardedVideoSdk {
public:
    virtual ~IRewardedVideoSdk() = default;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void OnPause(bool paused) = 0;

    Engine::Event<> videoOpened;
    Engine::Event<> videoClosed;
    Engine::Event<const std::string&> videoRewarded;    // the placement's name
    Engine::Event<const std::string&> videoShowFailed;  // the description
};

// No service: no video is ever available, and asking for one fails at once.
class NoRewardedVideoSdk : public IRewardedVideoSdk {
public:
    void SetUserId(const std::string&) override {}
    void Init(const std::string& appKey) override;
    void ValidateIntegration() override {}
    void SetAdaptersDebug(bool) override {}
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo(const std::string&) override { videoShowFailed.Raise(std::string("no video available")); }
    void OnPause(bool) override {}
};

}  // namespace Ads
