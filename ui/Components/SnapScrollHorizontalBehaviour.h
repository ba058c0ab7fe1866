#pragma once
// The snap scroll that pages sideways.
#include "ui/Components/SnapScrollBehaviour.h"

namespace UI::Components {

class SnapScrollHorizontalBehaviour : public SnapScrollBehaviour {
public:
    SnapScrollHorizontalBehaviour() : SnapScrollBehaviour(0) {}
    float UnitWidth = 350.0f;

    static void RegisterType();

protected:
    float Unit() const override { return UnitWidth; }
};

}  // namespace UI::Components
