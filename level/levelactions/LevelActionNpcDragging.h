#pragma once
// A scripted drag: the NPC walks to its start tile, then moves the block to its target as the
// character pushing it, carried along at the offset it had when the drag began; when the
// block has arrived the NPC's record takes its tile and the completion actions run.
#include "engine/Handle.h"
#include "engine/Math.h"
#include "gamestate/commands/level/LevelActionBase.h"

namespace Definition::Level {
class NpcDefinition;
}

namespace Game::Level::Components {
class LevelDraggableBehaviour;
class LevelGridPointBehaviour;
class LevelNPCBehaviour;
}  // namespace Game::Level::Components

namespace Game::Level::LevelActions::Npc {

class LevelActionNpcDragging : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelNPCBehaviour> NPC;
    Engine::Handle<Components::LevelGridPointBehaviour> NpcMoveTarget;
    Engine::Handle<Components::LevelDraggableBehaviour> Draggable;
    Engine::Handle<Components::LevelGridPointBehaviour> DraggbaleMoveTarget;
    LevelActionList OnCompleteAction;

    void Execute() override;
    // Queued behind the NPC's walk.
    void OnStartDragging();
    // Queued behind the block's move.
    void OnEndDragging();

    bool IsDragging() const { return _isDragging; }

protected:
    void Update() override;

private:
    const Definition::Level::NpcDefinition* _npcDefinition = nullptr;
    Engine::Vector3 _characterOffset;
    bool _isDragging = false;
};

}  // namespace Game::Level::LevelActions::Npc
