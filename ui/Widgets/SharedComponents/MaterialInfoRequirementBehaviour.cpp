/*
 * Writes two formatted numbers and an optional icon into whichever of its three handles are
 * assigned; it compares nothing and keeps no values.
 */
#include "ui/Widgets/SharedComponents/MaterialInfoRequirementBehaviour.h"

#include "engine/Numbers.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace UI::SharedComponents {

void MaterialInfoRequirementBehaviour::Init(int first, int second, Engine::SpritePtr sprite) {
    if (FirstText) FirstText->text = Engine::Numbers::Format(first);
    if (SecondText) SecondText->text = Engine::Numbers::Format(second);
    // A null sprite keeps the icon already on the image. The pointer is a by-value parameter not
    // used again, so it can be moved instead of copied.
    if (sprite && IconImage) IconImage->sprite = std::move(sprite);
}

void MaterialInfoRequirementBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(MaterialInfoRequirementBehaviour, "UI.SharedComponents.MaterialInfoRequirementBehaviour",
                              field("IconImage", &MaterialInfoRequirementBehaviour::IconImage),
                              field("FirstText", &MaterialInfoRequirementBehaviour::FirstText),
                              field("SecondText", &MaterialInfoRequirementBehaviour::SecondText));
}

}  // namespace UI::SharedComponents
