#pragma once
// The trailer popup's configuration: the camp trailer it belongs to.
#include <cstdint>

#include "ui/Popups/PopupConfig.h"

namespace UI::Popups::TrailerPopup {

class TrailerPopupConfig : public PopupConfig {
public:
    std::int32_t TrailerId = 0;
};

}  // namespace UI::Popups::TrailerPopup
