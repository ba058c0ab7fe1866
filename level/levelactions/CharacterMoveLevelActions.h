#pragma once
// Scripted moves of the level's characters: an NPC or the player walks through a list of
// targets or is put on the last one at once, and the player's queue can be cleared.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/commands/level/LevelActionBase.h"

namespace Game::Level::Components {
class LevelNPCBehaviour;
}

namespace Game::Level::LevelActions {

enum class NPCMoveType : std::int32_t { NORMAL = 0, INSTANT = 1 };
enum class PlayerMoveType : std::int32_t { NORMAL = 0, INSTANT = 1 };

namespace Npc {

class LevelActionNPCMove : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelNPCBehaviour> NPC;
    std::vector<Engine::Handle<Engine::Transform>> TargetPositions;
    NPCMoveType MoveType = NPCMoveType::NORMAL;
    // Shown where the NPC stood when it moves instantly; optional.
    Engine::TemplateRef InstantMoveEffect;
    std::string CustomAnimationBeforeMovement;
    std::string CustomAnimationAfterMovement;
    bool LookToCameraAfterFinish = true;

    // Drops the empty targets for good, then walks or puts the NPC.
    void Execute() override;
};

}  // namespace Npc

class LevelActionPlayerMove : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Engine::Transform>> TargetPositions;
    PlayerMoveType MoveType = PlayerMoveType::NORMAL;
    Engine::TemplateRef InstantMoveEffect;

    void Execute() override;
};

class LevelActionStopPlayerActions : public LevelActionBase {
public:
    static void RegisterType();

    void Execute() override;
};

}  // namespace Game::Level::LevelActions
