/*
 * Registers the component with its two pivot handles, so the engine can create it by name; it adds
 * no behaviour of its own.
 */
#include "look/lighting/FakeCameraShadowHandler.h"

#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void FakeCameraShadowHandler::RegisterType() {
    ENGINE_REGISTER_COMPONENT(FakeCameraShadowHandler, "Game.Look.FakeCameraShadowHandler",
                              field("ProjectionPivot", &FakeCameraShadowHandler::ProjectionPivot),
                              field("LightPivot", &FakeCameraShadowHandler::LightPivot));
}

}  // namespace Game::Look
