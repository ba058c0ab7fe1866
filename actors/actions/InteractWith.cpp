/*
 * Tap handling meets pieces through their base class, and these helpers find the real kind by
 * dynamic_cast. A null or unknown piece matches nothing and gives false.
 */
#include "actors/actions/InteractWith.h"

#include "actors/TapInterfaces.h"
#include "level/components/IInteractByCharacter.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/npcs/LevelSignBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"

namespace Game::Level::Actors::Actions {

using namespace Components;

// The order decides when a piece fits more than one kind: the general interface wins over the
// concrete lever, NPC and sign classes. The result tells whether something was used, not what the
// use led to.
bool InteractUse(LevelBaseComponentBehaviour* piece) {
    if (auto* used = dynamic_cast<IInteractByCharacter*>(piece)) {
        used->InteractUse();
    } else if (auto* lever = dynamic_cast<LevelTriggerLeverBehaviour*>(piece)) {
        lever->InteractUse();
    } else if (auto* npc = dynamic_cast<LevelNPCBehaviour*>(piece)) {
        npc->InteractUse();
    } else if (auto* sign = dynamic_cast<LevelSignBehaviour*>(piece)) {
        sign->InteractUse();
    } else {
        return false;
    }
    return true;
}

// A lever answers from its own field, and other pieces through ILeverTapInfo. The two sources use
// separate enums of the same name, so each is compared with its own BUTTON.
bool UsesButtonAnimation(const LevelBaseComponentBehaviour* piece) {
    if (const auto* lever = dynamic_cast<const LevelTriggerLeverBehaviour*>(piece))
        return lever->PlayerAnimationType == Components::PlayerTriggerAnimationType::BUTTON;
    if (const auto* info = dynamic_cast<const ILeverTapInfo*>(piece))
        return info->GetPlayerAnimationType() == Actors::PlayerTriggerAnimationType::BUTTON;
    return false;
}

bool IsRemoteNpc(const LevelBaseComponentBehaviour* piece) {
    if (const auto* npc = dynamic_cast<const LevelNPCBehaviour*>(piece)) {
        // An NPC may have no current state, which counts as not remote. Its answer is final: the
        // interface below is asked only for pieces that are not this class.
        const NpcState* state = npc->CurrentState();
        return state && state->IsRemote;
    }
    const auto* info = dynamic_cast<const INpcTapInfo*>(piece);
    return info && info->IsCurrentStateRemote();
}

}  // namespace Game::Level::Actors::Actions
