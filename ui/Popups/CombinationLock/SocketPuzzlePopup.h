#pragma once
// The base of the popups a socket puzzle in a level opens.
#include "ui/Popups/PopupBase.h"

namespace UI::Popups {

class SocketPuzzlePopup : public PopupBase {
public:
    static void RegisterType();
};

}  // namespace UI::Popups
