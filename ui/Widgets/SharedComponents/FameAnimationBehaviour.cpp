/*
 * Restarts the fame sequence when the component is enabled and fame differs from the value last
 * shown. That value is static, so it is shared by all instances and outlives each of them.
 */
#include "ui/Widgets/SharedComponents/FameAnimationBehaviour.h"

#include <cmath>
#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::SharedComponents {

void FameAnimationBehaviour::OnEnable() {
    // The old value goes in first, so the text does not jump ahead of the count.
    if (auto* text = FameValueText.Get()) text->text = std::to_string(_lastSeenFameOnMap);
    const auto* player = Widgets::Hud::GamePlayer();
    if (player == nullptr) return;
    // Cuts off fractions: 12.9 counts as 12.
    const auto target = static_cast<std::int32_t>(std::trunc(
        player->GetMaterialCountInInventory(static_cast<std::int32_t>(Definition::SpecialMaterialIdsEnum::FAME))));
    const std::int32_t previous = _lastSeenFameOnMap;
    _lastSeenFameOnMap = target;
    if (target == previous) return;
    // The sequence gets its range before it is reset and enabled, so it does not start with the
    // previous one.
    if (auto* element = SequenceValueElement.Get()) element->SetValues(previous, target);
    if (auto* sequence = Sequence.Get()) {
        sequence->Reset();
        sequence->SetEnabled(true);
    }
}

void FameAnimationBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(FameAnimationBehaviour, "UI.SharedComponents.FameAnimationBehaviour",
                              field("Sequence", &FameAnimationBehaviour::Sequence),
                              field("SequenceValueElement", &FameAnimationBehaviour::SequenceValueElement),
                              field("FameValueText", &FameAnimationBehaviour::FameValueText));
}

}  // namespace UI::SharedComponents
