#pragma once
// The overlay layer of the markers drawn beneath the others (speech bubbles, laser-rotate
// markers, tutorial arrows). Only the layer itself is built; its factories come with those
// markers. It keeps its place among its siblings.
#include "ui/Screens/ScreenBehaviour.h"

namespace UI::Screens {

class MarkerBottomScreen : public ScreenBehaviour {
protected:
    bool KeepsSiblingPlace() const override { return true; }
};

}  // namespace UI::Screens
