/*
 * Registers the common socket puzzle base under PopupBase, with no fields of its own.
 */
#include "ui/Popups/CombinationLock/SocketPuzzlePopup.h"

#include "engine/scene/ComponentRegistration.h"

namespace UI::Popups {

void SocketPuzzlePopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(SocketPuzzlePopup, PopupBase, "UI.Popups.SocketPuzzlePopup");
}

}  // namespace UI::Popups
