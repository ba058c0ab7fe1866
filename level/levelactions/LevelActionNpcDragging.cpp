/*
 * Chains two action queues into one scripted drag. Execute queues the NPC's walk and, behind it, a
 * callback to OnStartDragging, which queues the block's move on the block's own queue with a
 * callback to OnEndDragging. Between those two callbacks Update places the NPC each frame from the
 * block's position plus a fixed offset, so the block leads and the NPC follows. The references are
 * looked up again at each stage, because objects can disappear while a queue is running.
 */
#include "level/levelactions/LevelActionNpcDragging.h"

#include <memory>

#include "actors/actions/ActionCharacterMove.h"
#include "actors/actions/ActionDraggableMove.h"
#include "actors/actions/ActionDraggableOnComplete.h"
#include "actors/actions/CharacterSmallActions.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/core/LevelManager.h"
#include "level/draggables/LevelDraggableBehaviour.h"
#include "level/npcs/LevelNPCBehaviour.h"

namespace Game::Level::LevelActions::Npc {

namespace {

Utils::TilePos TileOf(const Engine::Vector3& p) { return {Utils::RoundToInt(p.x), Utils::RoundToInt(p.z)}; }

}  // namespace

void LevelActionNpcDragging::Execute() {
    LevelActionBase::Execute();
    auto* npc = NPC.Get();
    // The designer's references are not checked by the game data: say which one is missing.
    if (npc == nullptr || !npc->Content || !NpcMoveTarget || !Draggable || !DraggbaleMoveTarget ||
        AppContext::Definitions == nullptr) {
        DebugLog::Log("You have empty NPC, NpcMoveTarget, Draggable or DraggbaleMoveTarget in " + ToString(), true);
        return;
    }
    // The pointer outlives this call: OnStartDragging takes the block's speed from it once the
    // walk is over, so the definition has to stay in place until then.
    _npcDefinition = &AppContext::Definitions->GetNPCDefinitionById(npc->Content->DefinitionId);
    auto& queue = npc->GetActionQueue();
    queue.ClearQueue(false);
    const Utils::TilePos start = TileOf(NpcMoveTarget->transform()->position());
    queue.AddToQueue(std::make_shared<Actors::Actions::ActionCharacterMove>(
        start.x, start.y, _npcDefinition->SpeedWalk, _npcDefinition->SpeedClimb, npc, Actors::ActorType::NPC));
    // The callback holds a handle instead of this, because the action may be destroyed before the
    // walk ends. The callback then does nothing.
    Engine::Handle<LevelActionNpcDragging> self(this);
    queue.AddToQueue(std::make_shared<Actors::Actions::ActionCharacterOnComplete>([self] {
        if (auto* action = self.Get()) action->OnStartDragging();
    }));
    queue.StartActionInQueue();
}

void LevelActionNpcDragging::OnStartDragging() {
    auto* npc = NPC.Get();
    auto* block = Draggable.Get();
    auto* hub = AppContext::LevelManager.Get();
    // Everything is tested again, since the walk took time. If something is gone, the drag stops
    // here and the completion actions do not run.
    if (npc == nullptr || block == nullptr || !DraggbaleMoveTarget || hub == nullptr || _npcDefinition == nullptr) return;
    // Fixed for the whole drag. With the NPC at X 2 and the block at X 3 the offset is -1, so when
    // the block reaches X 6 the NPC stands at X 5.
    _characterOffset = npc->GetTransform()->position() - block->GetTransform()->position();
    _isDragging = true;
    const Utils::TilePos from = TileOf(npc->transform()->position());
    const Utils::TilePos to = TileOf(DraggbaleMoveTarget->transform()->position());
    // The side the NPC stands on gives the axis: different X tiles mean a drag along X, equal ones
    // a drag along the other axis.
    const bool isHorizontal = block->GetTileX() != npc->GetTileX();
    auto path = hub->GetStraightPath(from.x, from.y, to.x, to.y, isHorizontal, true);
    if (!path || path->empty()) {
        // Nowhere to go (the target beside the NPC, or off its line): the script goes on.
        DebugLog::Log("No straight path for the drag of " + ToString(), true);
        // Called directly because no block move will be queued to do it. The NPC stays where it
        // is, as the block has not moved and the offset was just measured.
        OnEndDragging();
        return;
    }
    auto& queue = block->GetActionQueue();
    queue.ClearQueue(false);
    // The path is moved into the action, so it must not be read after this line.
    queue.AddToQueue(std::make_shared<Actors::Actions::ActionDraggableMove>(to.x, to.y, _npcDefinition->SpeedWalk,
                                                                            block, npc, std::move(*path)));
    Engine::Handle<LevelActionNpcDragging> self(this);
    queue.AddToQueue(std::make_shared<Actors::Actions::ActionDraggableOnComplete>([self] {
        if (auto* action = self.Get()) action->OnEndDragging();
    }));
    queue.StartActionInQueue();
}

void LevelActionNpcDragging::OnEndDragging() {
    auto* npc = NPC.Get();
    // The block's last step may come after this frame's carry: the NPC ends at its offset.
    if (auto* block = Draggable.Get(); npc != nullptr && block != nullptr && _isDragging)
        npc->transform()->SetPosition(block->transform()->position() + _characterOffset);
    // Follows the final placement, so the tile is asked for once the NPC stands at its end
    // position.
    if (npc != nullptr && npc->Content) Commands::Level::NPCMoveCommand(npc->GetTileX(), npc->GetTileY(), *npc->Content);
    if (auto* hub = AppContext::LevelManager.Get()) hub->SetWalkableDirty(false);
    // Cleared before the completion actions run, since one of them may execute this drag again and
    // a later reset could cancel the new one.
    _isDragging = false;
    ExecuteLevelActionsSilently(OnCompleteAction);
}

void LevelActionNpcDragging::Update() {
    // The action is idle outside a drag, so the NPC is free to be moved by its own queue,
    // including the walk to the start tile.
    if (!_isDragging) return;
    auto* npc = NPC.Get();
    auto* block = Draggable.Get();
    if (npc == nullptr || block == nullptr) return;
    npc->transform()->SetPosition(block->transform()->position() + _characterOffset);
}

void LevelActionNpcDragging::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(Npc::LevelActionNpcDragging, LevelActionBase,
                                      "Game.Level.LevelActions.Npc.LevelActionNpcDragging",
                                      field("NPC", &Npc::LevelActionNpcDragging::NPC),
                                      field("NpcMoveTarget", &Npc::LevelActionNpcDragging::NpcMoveTarget),
                                      field("Draggable", &Npc::LevelActionNpcDragging::Draggable),
                                      field("DraggbaleMoveTarget", &Npc::LevelActionNpcDragging::DraggbaleMoveTarget),
                                      field("OnCompleteAction", &Npc::LevelActionNpcDragging::OnCompleteAction));
}

}  // namespace Game::Level::LevelActions::Npc
