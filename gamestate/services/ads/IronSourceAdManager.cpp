/*
 * Plays rewarded videos through an SDK interface and reports the outcome to whoever asked. Init
 * subscribes the manager to the opened and closed events for muting, while ShowRewardedVideo
 * attaches a one-request adapter to the same SDK before starting the video. The adapter's reward
 * and failure handlers first end its listening, then call the requester back. When no SDK is
 * passed in, NoRewardedVideoSdk takes its place.
 */
#include "gamestate/services/ads/IronSourceAdManager.h"

#include "engine/Device.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/definitions/Definitions.h"

namespace Ads {

void NoRewardedVideoSdk::Init(const std::string&) {
    DebugLog::Log("DEBUG - ADS - no rewarded-video service on this platform: no video is available");
}

IronSourceEventAdapter::IronSourceEventAdapter(IRewardedVideoSdk& sdk, std::function<void(const std::string&)> onEventReceived,
                                               std::function<void()> onRewarded,
                                               std::function<void(const std::string&)> onFailed)
    : _sdk(sdk), _onRewarded(std::move(onRewarded)), _onFailed(std::move(onFailed)), _onEventReceived(std::move(onEventReceived)) {
    auto stage = [this](const char* name) {
        if (_onEventReceived) _onEventReceived(name);
    };
    // Reported from the constructor, ahead of the subscriptions, so this stage precedes whatever
    // the SDK raises.
    stage("Requested");
    _opened = _sdk.videoOpened.Add(this, [stage] { stage("Opened"); });
    _closed = _sdk.videoClosed.Add(this, [stage] { stage("Closed"); });
    _failed = _sdk.videoShowFailed.Add(this, [this, stage](const std::string& description) {
        stage("Failed");
        // Copied to a local because StopListening clears the member, and the callback still has to
        // run after that.
        auto onFailed = _onFailed;
        StopListening();
        if (onFailed) onFailed(description);
        DebugLog::Log("Video reward failed: " + description);
    });
    _rewarded = _sdk.videoRewarded.Add(this, [this, stage](const std::string& placement) {
        stage("Rewarded");
        auto onRewarded = _onRewarded;
        StopListening();
        if (onRewarded) onRewarded();
        DebugLog::Log("Video reward succeeded: " + placement);
    });
}

IronSourceEventAdapter::~IronSourceEventAdapter() { StopListening(); }

// Can run more than once on one adapter: from a handler, from a newer request and from the
// destructor. Zeroing the tokens keeps a repeat call from naming an old subscription.
void IronSourceEventAdapter::StopListening() {
    _sdk.videoOpened.Remove(_opened);
    _sdk.videoClosed.Remove(_closed);
    _sdk.videoShowFailed.Remove(_failed);
    _sdk.videoRewarded.Remove(_rewarded);
    _opened = _closed = _failed = _rewarded = 0;
    // A raise already under way still reaches this listener: it must not act twice.
    _onRewarded = nullptr;
    _onFailed = nullptr;
}

IronSourceAdManager::IronSourceAdManager(std::unique_ptr<IRewardedVideoSdk> sdk)
    : _sdk(sdk ? std::move(sdk) : std::make_unique<NoRewardedVideoSdk>()) {}

// The adapter holds a reference to the SDK. It is declared after _sdk and so destroyed before it,
// which lets its own StopListening still reach the SDK.
IronSourceAdManager::~IronSourceAdManager() { Dispose(); }

std::string IronSourceAdManager::AppKey() {
    // Missing definitions and a failed lookup both give an empty string, so Init carries on
    // instead of throwing.
    if (!AppContext::Definitions) return std::string();
    try {
        return AppContext::Definitions->GetThemeConfigDefinition("ironsource_app_key").Value;
    } catch (const std::exception&) {
        // No mediation service here reads it.
        return std::string();
    }
}

bool IronSourceAdManager::EditorMode() { return Constants::DEVELOPER_MODE; }

void IronSourceAdManager::Init() {
    _sdk->SetUserId(Engine::Device::UniqueId());
    _sdk->Init(AppKey());
    _sdk->ValidateIntegration();
    _sdk->SetAdaptersDebug(Constants::DEVELOPER_MODE);
    _openedToken = _sdk->videoOpened.Add(this, [] {
        if (auto* sounds = AppContext::SoundManager.Get()) sounds->SetVideoRewardMute(true);
    });
    _closedToken = _sdk->videoClosed.Add(this, [] {
        if (auto* sounds = AppContext::SoundManager.Get()) sounds->SetVideoRewardMute(false);
    });
    DebugLog::Log("Iron source initialized");
}

bool IronSourceAdManager::IsRewardedVideoAvailable() const { return EditorMode() || _sdk->IsRewardedVideoAvailable(); }

void IronSourceAdManager::ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded,
                                            std::function<void(const std::string&)> onFailed) {
    if (EditorMode()) {
        // The reward runs before this call returns and the SDK is not touched, so no opened or
        // closed event changes the mute.
        if (onRewarded) onRewarded();
        return;
    }
    // The listener may be replaced from inside its own callback: it touches none of its
    // members after calling back.
    if (_eventAdapterCache) _eventAdapterCache->StopListening();
    // Must exist before the SDK is asked: NoRewardedVideoSdk raises its failure inside
    // ShowRewardedVideo, and a later subscription would miss it.
    _eventAdapterCache = std::make_unique<IronSourceEventAdapter>(*_sdk, [](const std::string&) {}, std::move(onRewarded),
                                                                  std::move(onFailed));
    _sdk->ShowRewardedVideo(placement);
}

void IronSourceAdManager::OnPauseChanged(bool pauseStatus) { _sdk->OnPause(pauseStatus); }

// Removes the manager's own two subscriptions; a current adapter keeps listening until it is
// stopped or destroyed.
void IronSourceAdManager::Dispose() {
    _sdk->videoOpened.Remove(_openedToken);
    _sdk->videoClosed.Remove(_closedToken);
    _openedToken = _closedToken = 0;
}

}  // namespace Ads
