#pragma once
// How the character's use and the tap rules reach a used piece: doors and pickups answer
// through IInteractByCharacter, the lever, the NPC and the sign through their own classes,
// and stand-ins through the tap interfaces.
namespace Game::Level::Components {
class LevelBaseComponentBehaviour;
}

namespace Game::Level::Actors::Actions {

// The piece's own work, at once; false for a component that cannot be used.
bool InteractUse(Components::LevelBaseComponentBehaviour* piece);
// The lever asks for the button animation ("UseButton").
bool UsesButtonAnimation(const Components::LevelBaseComponentBehaviour* piece);
// The NPC's present state speaks from afar (a state index outside its list is not remote).
bool IsRemoteNpc(const Components::LevelBaseComponentBehaviour* piece);

}  // namespace Game::Level::Actors::Actions
