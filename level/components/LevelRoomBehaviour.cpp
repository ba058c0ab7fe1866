/*
 * Applies a room record's visibility to its game object: Init starts a routine that waits one
 * frame and then calls RefreshVisibility.
 */
#include "level/components/LevelRoomBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "level/components/ContentField.h"

namespace Game::Level::Components {

void LevelRoomBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    StartRoutine(RefreshAfterAFrame());
}

Engine::Routine LevelRoomBehaviour::RefreshAfterAFrame() {
    co_await Engine::Wait::NextFrame();
    RefreshVisibility();
}

// Nothing here watches the record, so a later change to IsVisible shows only after another call.
void LevelRoomBehaviour::RefreshVisibility() { gameObject()->SetActive(Content->IsVisible); }

void LevelRoomBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelRoomBehaviour, LevelBaseComponentBehaviour, "Game.Level.Components.LevelRoomBehaviour",
                                      field("Content", &LevelRoomBehaviour::Content));
}

}  // namespace Game::Level::Components
