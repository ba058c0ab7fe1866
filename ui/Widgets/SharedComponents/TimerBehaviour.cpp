/*
 * Shows the time left until an end time and calls back when it has passed. Init stores the end and
 * the callback, activates the object and refreshes at once; after that Update refreshes it.
 * _endTime doubles as the state: MinValue means there is nothing left to fire.
 */
#include "ui/Widgets/SharedComponents/TimerBehaviour.h"

#include <chrono>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Utils/FormatUtils.h"

namespace UI::SharedComponents {

void TimerBehaviour::Init(DateTime endTime, std::function<void()> timeoutCallback) {
    _endTime = endTime;
    _timeoutCallback = std::move(timeoutCallback);
    gameObject()->SetActive(true);
    RefreshTime();
}

void TimerBehaviour::Init(double endTimestamp, std::function<void()> timeoutCallback) {
    Init(DateTime(static_cast<std::int64_t>(endTimestamp * 10'000'000.0), DateTimeKind::Utc), std::move(timeoutCallback));
}

void TimerBehaviour::RefreshTime() {
    const DateTime now = AppContext::ServerTime;
    // The end moment itself still counts as running. With 25,000,000 ticks left, times 100 ns, the
    // formatter gets 2.5 seconds.
    if (now <= _endTime) {
        if (TimerText)
            TimerText->text = Utils::FormatUtils::FormatTime(
                std::chrono::duration_cast<Utils::FormatUtils::Duration>(std::chrono::nanoseconds((_endTime.Ticks - now.Ticks) * 100)));
        return;
    }
    if (HideOnTimeout) gameObject()->SetActive(false);
    else if (TimerText) TimerText->text = "0s";
    if (_endTime == DateTime::MinValue()) return;
    // Reset before the call, so a callback that starts this timer again does not have its new end
    // time wiped.
    _endTime = DateTime::MinValue();
    if (auto callback = _timeoutCallback) callback();
}

void TimerBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(TimerBehaviour, "UI.SharedComponents.TimerBehaviour", field("TimerText", &TimerBehaviour::TimerText),
                              field("HideOnTimeout", &TimerBehaviour::HideOnTimeout));
}

}  // namespace UI::SharedComponents
