/*
 * Grants the energy for the skipped seconds, then shifts the other models and finally the player
 * by the same amount.
 */
#include "gamestate/commands/debug/DebugMoveTimeForwardCommand.h"

#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/material/MaterialCommands.h"

namespace Commands::DebugCommands {

DebugMoveTimeForwardCommand::DebugMoveTimeForwardCommand(std::int32_t plusSeconds)
    : DebugMoveTimeForwardCommand(CommandContext::Current(), plusSeconds) {}

DebugMoveTimeForwardCommand::DebugMoveTimeForwardCommand(const CommandContext& context, std::int32_t plusSeconds) {
    DebugLog::Log("DEBUG - COMMAND - DebugMoveTimeForwardCommand");
    Models& models = context.models;
    auto& neighbours = models.PlayerNeighbours();
    auto& player = *models.PlayerModel;

    double gain = neighbours.CalculateEnergyRegenerationGain(plusSeconds);
    const double capacity = neighbours.GetEnergyCapacityMax();
    const double energy = player.GetEnergy();
    // Cuts the gain to the free room: with capacity 100, energy 90 and gain 25, it becomes 10.
    // Energy already above capacity makes it negative, and the next check then skips the grant, so
    // no energy is taken away.
    if (gain + energy > capacity) gain = capacity - energy;
    if (gain > 0.0) Material::AddEnergyCommand(context, static_cast<float>(gain), false);

    neighbours.MoveOtherModelsTimeForward(plusSeconds);
    player.MoveTimeForward(plusSeconds);
}

}  // namespace Commands::DebugCommands
