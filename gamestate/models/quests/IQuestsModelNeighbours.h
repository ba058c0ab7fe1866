#pragma once
// What the quests model and its tree reach outside themselves: the player (fame, happened
// events, the inventory and its change event), the camp's NPCs, the level being played and
// the context the tree's commands run on.
#include <cstdint>
#include <string>

namespace Model::Player {
class PlayerModel;
}

namespace Commands {
struct CommandContext;
}

namespace Model::Quests {

class IQuestsModelNeighbours {
public:
    virtual ~IQuestsModelNeighbours() = default;
    virtual Model::Player::PlayerModel& Player() = 0;
    // Some trailer above level 0 houses the NPC.
    virtual bool IsNpcInCamp(std::int32_t npcId) const = 0;
    // The levels model's current level name; "" outside a level.
    virtual std::string CurrentLevelName() const = 0;
    // The models that own the tree and their game data, with the game's level neighbours and
    // clock: a finish or a new questline changes these models, whichever are the game's.
    virtual Commands::CommandContext Context() = 0;
};

}  // namespace Model::Quests
