/*
 * Supplies the default tap reaction of camp buildings and registers the collider and camera fields
 * they share.
 */
#include "world/camp/CampBaseComponent.h"

#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Camp {

// Throwing makes a building without its own reaction show up at the first tap.
void CampBaseComponent::OnClick() { throw std::logic_error("You have to override this! - CampBaseComponent.OnClick()"); }

void CampBaseComponent::RegisterType() {
    using C = CampBaseComponent;
    ENGINE_REGISTER_COMPONENT(C, "Game.Camp.CampBaseComponent", field("Collider", &C::Collider),
                              field("CameraZoomSlot", &C::CameraZoomSlot), field("CameraZoomTarget", &C::CameraZoomTarget));
}

}  // namespace Game::Camp
