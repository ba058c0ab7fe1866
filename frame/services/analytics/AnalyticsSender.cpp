/*
 * Supplies the stand-by sender, one shared object that drops each request it is given and only
 * writes a debug line.
 */
#include "frame/services/analytics/AnalyticsSender.h"

#include "frame/DebugLog.h"

namespace {

class NoAnalyticsSender : public IAnalyticsSender {
public:
    void Send(Engine::HttpRequest) override {
        DebugLog::Log("DEBUG - ANALYTICS - no application object to send from: not sent");
    }
};

}  // namespace

IAnalyticsSender& IAnalyticsSender::NullService() {
    static NoAnalyticsSender none;
    return none;
}
