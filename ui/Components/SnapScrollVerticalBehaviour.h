#pragma once
// The snap scroll that pages up and down.
#include "ui/Components/SnapScrollBehaviour.h"

namespace UI::Components {

class SnapScrollVerticalBehaviour : public SnapScrollBehaviour {
public:
    SnapScrollVerticalBehaviour() : SnapScrollBehaviour(1) {}
    float UnitHeight = 350.0f;

    static void RegisterType();

protected:
    float Unit() const override { return UnitHeight; }
};

}  // namespace UI::Components
