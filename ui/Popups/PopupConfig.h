#pragma once
// The configuration record every popup and popup-based screen is opened with. Popups that
// need data derive their own record from it.
#include <functional>

namespace UI::Popups {

class PopupConfig {
public:
    PopupConfig() = default;
    virtual ~PopupConfig() = default;

    // Runs after the popup has closed; may be empty.
    std::function<void()> OnClose;
};

}  // namespace UI::Popups
