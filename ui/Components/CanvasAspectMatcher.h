#pragma once
// Lets a canvas scale to fit screens of any shape.
#include "engine/Component.h"

namespace UI::Components {

// Matches height on screens wider than the reference, else width.
class CanvasAspectMatcher : public Engine::Component {
public:
    static float MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight);

    static void RegisterType();

protected:
    void Awake() override;
};

}  // namespace UI::Components
