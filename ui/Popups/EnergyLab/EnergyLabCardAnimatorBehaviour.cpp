/*
 * Moves one reusable item from a given position to the target slot, hides it on landing and then
 * reports completion. There is a single item and a single tween, so a new flight ends the one in
 * progress, whose completion then does not run.
 */
#include "ui/Popups/EnergyLab/EnergyLabCardAnimatorBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/Popups/Museum/InventoryItemBehaviour.h"

namespace UI::Popups::SpiritChangeDetailPopup {

void EnergyLabCardAnimatorBehaviour::AnimateSpiritToCardSlot(Engine::Vector3 fromPosition, std::int32_t spiritId,
                                                             std::function<void()> onComplete) {
    InventoryItemBehaviour* flying = FlyingInventoryItem.Get();
    // With nothing to animate the completion runs at once, so the caller's work is still done.
    if (flying == nullptr || !TargetCardSlot) {
        if (onComplete) onComplete();
        return;
    }
    flying->InitSpirit(spiritId, nullptr);
    flying->gameObject()->SetActive(true);
    flying->transform()->SetPosition(fromPosition);
    // Two tweens must not move the same item, so the old one ends before the new one starts.
    _flight.Kill();
    // A handle and not the raw pointer, as the item may be destroyed during the half-second
    // flight.
    const Engine::Handle<InventoryItemBehaviour> item(flying);
    // The target position is read once, so a slot that moves meanwhile is not followed.
    _flight = Engine::Tweens::Move(flying->transform(), TargetCardSlot->transform()->position(), FLIGHT_SECONDS, false)
                  .OnComplete([item, onComplete = std::move(onComplete)] {
                      // Hidden before the completion runs, so the copy no longer covers a slot
                      // redrawn there.
                      if (InventoryItemBehaviour* copy = item.Get()) copy->gameObject()->SetActive(false);
                      if (onComplete) onComplete();
                  });
}

void EnergyLabCardAnimatorBehaviour::RegisterType() {
    using Self = EnergyLabCardAnimatorBehaviour;
    ENGINE_REGISTER_COMPONENT(Self, "UI.Popups.SpiritChangeDetailPopup.EnergyLabCardAnimatorBehaviour",
                              field("TargetCardSlot", &Self::TargetCardSlot),
                              field("FlyingInventoryItem", &Self::FlyingInventoryItem));
}

}  // namespace UI::Popups::SpiritChangeDetailPopup
