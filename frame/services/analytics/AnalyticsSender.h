#pragma once
// Where a prepared analytics request goes: the application object's send routine, which it
// installs when it wakes (`AppContext::SendDataToAnalytics`). Before that nothing is sent.
#include "engine/Http.h"

class IAnalyticsSender {
public:
    virtual ~IAnalyticsSender() = default;
    virtual void Send(Engine::HttpRequest request) = 0;
    // Logs that there is no application object to send from.
    static IAnalyticsSender& NullService();
};
