#pragma once
// Flies a copy of an owned spirit from where it was tapped onto the slot card.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
}

namespace UI::SharedComponents {
class InventoryItemBehaviour;
}

namespace UI::Popups::SpiritChangeDetailPopup {

using SharedComponents::InventoryItemBehaviour;


class EnergyLabCardAnimatorBehaviour : public Engine::Component {
public:
    static constexpr float FLIGHT_SECONDS = 0.5f;

    Engine::Handle<Engine::RectTransform> TargetCardSlot;
    Engine::Handle<InventoryItemBehaviour> FlyingInventoryItem;  // kept hidden

    void AnimateSpiritToCardSlot(Engine::Vector3 fromPosition, std::int32_t spiritId, std::function<void()> onComplete);
    bool IsFlying() const { return _flight.IsPlaying(); }
    // Ends a flight without its completion.
    void CancelFlight() { _flight.Kill(); }

    static void RegisterType();

protected:
    void OnDestroy() override { _flight.Kill(); }

private:
    Engine::Tween _flight;
};

}  // namespace UI::Popups::SpiritChangeDetailPopup
