#pragma once
// The social SDK's start-up call. The desktop has no social service: the start says so once
// and every later resume stays quiet.
#include "engine/Component.h"
#include "engine/Event.h"

namespace Game::Services {

class FacebookSdkManager : public Engine::Component {
public:
    static void RegisterType();
    void InitSDK();
    void InitCallback();
    void OnHideUnity(bool) {}

    std::string TypeName() const override { return "FacebookSdkManager"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::EventToken _pauseToken = 0;
    bool _reported = false;
};

}  // namespace Game::Services
