/*
 * Moves the player or an NPC from a level script in one of two ways, chosen by MoveType. NORMAL
 * hands the walk to the character's action queue, so Execute returns before the character arrives.
 * INSTANT shows the optional effect at the old place, reports the new tile to the game state
 * through a command and then sets the transform itself. Commands work in whole tiles taken from a
 * target's X and Z, while the transform gets the exact target position. A missing character or
 * target is logged and does not throw.
 */
#include "level/levelactions/CharacterMoveLevelActions.h"

#include <algorithm>
#include <memory>

#include "actors/actions/ActionCharacterMove.h"
#include "actors/actions/ActionSupport.h"
#include "actors/actions/CharacterSmallActions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "gamestate/commands/level/PlayerMoveCommand.h"
#include "gamestate/models/player/IReadOnlyPlayerModel.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/core/LevelManager.h"
#include "level/npcs/LevelNPCBehaviour.h"

namespace Game::Level::LevelActions {

namespace {

// Gives null when there is no level manager or the manager has no player, so callers test one
// pointer for both cases.
Components::LevelPlayerBehaviour* Player() {
    auto* hub = AppContext::LevelManager.Get();
    return hub ? hub->GetPlayer() : nullptr;
}

// The tile of a world position: X and Z rounded, halves to even.
Utils::TilePos TileOf(const Engine::Vector3& p) { return {Utils::RoundToInt(p.x), Utils::RoundToInt(p.z)}; }

// The effect copy goes beside the action, where the character stood.
void ShowEffect(const LevelActionBase& action, const Engine::TemplateRef& effect, Engine::Vector3 at) {
    // An unset effect is a normal setup, so it is skipped without a log entry.
    if (effect.Empty()) return;
    Engine::Instantiate(effect, action.transform()->parent(), at);
}

}  // namespace

void Npc::LevelActionNPCMove::Execute() {
    LevelActionBase::Execute();
    // The remaining targets keep their order, so back() below is the last target that still
    // exists. For example {A, empty, B, empty} becomes {A, B}, and an instant move goes to B.
    TargetPositions.erase(std::remove_if(TargetPositions.begin(), TargetPositions.end(),
                                         [](const Engine::Handle<Engine::Transform>& t) { return !t; }),
                          TargetPositions.end());
    auto* npc = NPC.Get();
    // Tested after the purge, so a list that held nothing but empty handles is caught here too.
    // The instant branch relies on this when it calls back().
    if (npc == nullptr || TargetPositions.empty()) {
        DebugLog::Log("You have empty NPC or TargetPositions in " + ToString(), true);
        return;
    }
    // The walk gets the whole list and both animation names, while an instant move uses neither
    // the earlier targets nor the custom animations.
    if (MoveType == NPCMoveType::NORMAL) {
        npc->MoveToTile(TargetPositions, CustomAnimationBeforeMovement, CustomAnimationAfterMovement,
                        LookToCameraAfterFinish);
        return;
    }
    // Must come before SetPosition, because the effect belongs at the position the NPC is leaving.
    ShowEffect(*this, InstantMoveEffect, npc->transform()->position());
    const Engine::Vector3 target = TargetPositions.back()->position();
    // Forced: a walk in progress is dropped too, so nothing moves the NPC after this.
    npc->GetActionQueue().ClearQueue(true);
    // The tile is for the command alone. A target at X 2.5 and Z 3.5 gives tile (2, 4), yet the
    // NPC is placed at exactly 2.5 and 3.5.
    const Utils::TilePos tile = TileOf(target);
    // An NPC without Content has no record to update, so it is only moved in the scene.
    if (npc->Content) Commands::Level::NPCMoveCommand(tile.x, tile.y, *npc->Content);
    npc->transform()->SetPosition(target);
    npc->PlayAnimation(Constants::PLAYER_ANIMATION_IDLE);
    // Comes last, so whoever is notified finds the NPC already at its new position.
    Actors::Actions::NotifyActorMoved(npc);
}

void LevelActionPlayerMove::Execute() {
    LevelActionBase::Execute();
    auto* player = Player();
    if (player == nullptr) {
        DebugLog::Log("You have no player for " + ToString(), true);
        return;
    }
    if (MoveType == PlayerMoveType::NORMAL) {
        auto* model = Actors::Actions::PlayerModel();
        auto& queue = player->GetActionQueue();
        // The loop runs over a copy, so a change to TargetPositions while actions are being queued
        // cannot invalidate the iteration.
        const auto targets = TargetPositions;
        for (const auto& entry : targets) {
            auto* target = entry.Get();
            if (target == nullptr) {
                DebugLog::Log("You have empty TargetPositions in " + ToString(), true);
                continue;
            }
            // Both speeds come from the model. Without it no walk is queued, but the loop goes on
            // so that each empty target is still logged.
            if (model == nullptr) continue;
            const Utils::TilePos tile = TileOf(target->position());
            queue.AddToQueue(std::make_shared<Actors::Actions::ActionCharacterMove>(
                tile.x, tile.y, model->GetMovementWalkSpeed(), model->GetMovementClimbSpeed(), player,
                Actors::ActorType::PLAYER));
        }
        // One turn follows all the walks, not one per target: {A, empty, B} queues walk to A, walk
        // to B, turn. It is queued even if no walk was.
        queue.AddToQueue(std::make_shared<Actors::Actions::ActionCharacterTurnToCamera>(player, 1.0f));
        queue.StartActionInQueue();
        return;
    }
    ShowEffect(*this, InstantMoveEffect, player->transform()->position());
    // This list is not purged as the NPC's is, so {A, empty} counts as having no target and the
    // player stays put. The empty() test has to come first, since back() on an empty vector is
    // undefined.
    if (TargetPositions.empty() || !TargetPositions.back()) {
        DebugLog::Log("You have empty TargetPositions in " + ToString(), true);
        return;
    }
    const Engine::Vector3 target = TargetPositions.back()->position();
    const Utils::TilePos tile = TileOf(target);
    // Taken before the command because the command can start the next level, after which the raw
    // player pointer may no longer be valid. The handle is asked again before the transform is
    // touched.
    Engine::Handle<Components::LevelPlayerBehaviour> self(player);
    const int fromX = player->GetTileX();
    const int fromY = player->GetTileY();
    // Onto an entrance this starts the next level; the piece still takes the target.
    Commands::Level::PlayerMoveCommand(fromX, fromY, tile.x, tile.y, *player->Content);
    if (auto* p = self.Get()) p->transform()->SetPosition(target);
}

void LevelActionStopPlayerActions::Execute() {
    LevelActionBase::Execute();
    // Passes false, where the instant NPC move passes true to drop a walk in progress as well.
    // Without a player there is nothing to clear and nothing is logged.
    if (auto* player = Player()) player->GetActionQueue().ClearQueue(false);
}

void Npc::LevelActionNPCMove::RegisterType() {
    // The registered names are plain strings, separate from the C++ identifiers, so renaming a
    // member leaves its registered name as it was.
    ENGINE_REGISTER_ENUM(NPCMoveType, {"NORMAL", NPCMoveType::NORMAL}, {"INSTANT", NPCMoveType::INSTANT});
    ENGINE_REGISTER_DERIVED_COMPONENT(Npc::LevelActionNPCMove, LevelActionBase, "Game.Level.LevelActions.Npc.LevelActionNPCMove",
                                      field("NPC", &Npc::LevelActionNPCMove::NPC),
                                      field("TargetPositions", &Npc::LevelActionNPCMove::TargetPositions),
                                      field("MoveType", &Npc::LevelActionNPCMove::MoveType),
                                      field("InstantMoveEffect", &Npc::LevelActionNPCMove::InstantMoveEffect),
                                      field("CustomAnimationBeforeMovement", &Npc::LevelActionNPCMove::CustomAnimationBeforeMovement),
                                      field("CustomAnimationAfterMovement", &Npc::LevelActionNPCMove::CustomAnimationAfterMovement),
                                      field("LookToCameraAfterFinish", &Npc::LevelActionNPCMove::LookToCameraAfterFinish));
}

void LevelActionPlayerMove::RegisterType() {
    ENGINE_REGISTER_ENUM(PlayerMoveType, {"NORMAL", PlayerMoveType::NORMAL}, {"INSTANT", PlayerMoveType::INSTANT});
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionPlayerMove, LevelActionBase, "Game.Level.LevelActions.LevelActionPlayerMove",
                                      field("TargetPositions", &LevelActionPlayerMove::TargetPositions),
                                      field("MoveType", &LevelActionPlayerMove::MoveType),
                                      field("InstantMoveEffect", &LevelActionPlayerMove::InstantMoveEffect));
}

void LevelActionStopPlayerActions::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionStopPlayerActions, LevelActionBase,
                                      "Game.Level.LevelActions.LevelActionStopPlayerActions");
}

}  // namespace Game::Level::LevelActions
