#pragma once
// The scene object of the rewarded-video service: makes it when its scene starts, puts it
// into AppContext::AdManager and forwards the app's pause and resume.
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "gamestate/services/ads/IronSourceAdManager.h"

namespace Ads {

class AdManagerBehaviour : public Engine::Component {
public:
    static void RegisterType();
    std::string TypeName() const override { return "AdManagerBehaviour"; }
    IronSourceAdManager* Manager() const { return _manager.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<IronSourceAdManager> _manager;
    Engine::EventToken _pauseToken = 0;
};

}  // namespace Ads
