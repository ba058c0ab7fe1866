#pragma once
// A countdown shown in popups and panels, on the game clock.
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "frame/Utils/DateTime.h"

namespace Engine {
class Text;
}

namespace UI::SharedComponents {

// Counts down to an end time on the game clock; at the end shows "0s" (or hides) and calls
// back exactly once per Init.
class TimerBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> TimerText;
    bool HideOnTimeout = false;

    void Init(DateTime endTime, std::function<void()> timeoutCallback);
    void Init(double endTimestamp, std::function<void()> timeoutCallback);
    void RefreshTime();

    static void RegisterType();

protected:
    void Update() override { RefreshTime(); }

private:
    DateTime _endTime = DateTime::MinValue();
    std::function<void()> _timeoutCallback;
};

}  // namespace UI::SharedComponents
