#pragma once
// The map and camp screens' way back: the location of the actual questline's actual quest
// (its last quest when all are done); nothing without an actual questline.
namespace UI::Screens {

void StartLastLocation();

}  // namespace UI::Screens
