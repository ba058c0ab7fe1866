/*
 * Every inventory change here goes through the player's AddMaterialToInventory, where the sign of
 * the amount decides between giving and taking. Energy needs two more steps after the booking, the
 * spirits' charge timestamp and the energy event, in that order. The cooldown command leaves the
 * inventory alone and only moves the time of the next free energy, computed from a setting.
 */
#include "gamestate/commands/material/MaterialCommands.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/definitions/ValueParsers.h"

namespace Commands::Material {

using Definition::SpecialMaterialIdsEnum;
using Definition::ToId;

AddEnergyCommand::AddEnergyCommand(float energyToAdd, bool canEnergyOverflow)
    : AddEnergyCommand(CommandContext::Current(), energyToAdd, canEnergyOverflow) {}

AddEnergyCommand::AddEnergyCommand(const CommandContext& context, float energyToAdd, bool canEnergyOverflow) {
    Models& models = context.models;
    // The false is what holds back the inventory change event; the other commands here pass true.
    // The caller decides through canEnergyOverflow whether the capacity may be exceeded.
    models.PlayerModel->AddMaterialToInventory(ToId(SpecialMaterialIdsEnum::ENERGY), energyToAdd, false,
                                               canEnergyOverflow);
    models.PlayerNeighbours().SetEnergySpiritChargeTimestamp(context.serverTime);
    // The requested change, even when the capacity reduced or undid it.
    const auto& onEnergyChanged = models.PlayerModel->Events.OnEnergyChanged;
    // The event object is only built when somebody listens. It is raised last, so listeners find
    // the inventory and the charge timestamp already updated.
    if (!onEnergyChanged.Empty()) {
        Model::Player::EnergyChangedEvent changed;
        changed.EnergyAdded = energyToAdd;
        onEnergyChanged.Raise(changed);
    }
}

MaterialAddCommand::MaterialAddCommand(std::int32_t materialId, std::int32_t amount)
    : MaterialAddCommand(CommandContext::Current(), materialId, amount) {}

MaterialAddCommand::MaterialAddCommand(const CommandContext& context, std::int32_t materialId, std::int32_t amount) {
    DebugLog::Log("DEBUG - COMMAND - MaterialAddCommand,.. Id:" + std::to_string(materialId) +
                  ", Amount:" + std::to_string(amount));
    context.models.PlayerModel->AddMaterialToInventory(materialId, amount, true, true);
}

MaterialsAddCommand::MaterialsAddCommand(const std::vector<Definition::MaterialPair>& materials)
    : MaterialsAddCommand(CommandContext::Current(), materials) {}

MaterialsAddCommand::MaterialsAddCommand(const CommandContext& context,
                                         const std::vector<Definition::MaterialPair>& materials) {
    DebugLog::Log("DEBUG - COMMAND - MaterialsAddCommand");
    auto& player = *context.models.PlayerModel;
    // Pairs are booked one after another in list order, so an id listed twice is added twice.
    // Amounts are not filtered by sign as they are in the remove command.
    for (const auto& pair : materials) player.AddMaterialToInventory(pair.Id, pair.Amount, true, true);
}

MaterialsRemoveCommand::MaterialsRemoveCommand(const std::vector<Definition::MaterialPair>& materials)
    : MaterialsRemoveCommand(CommandContext::Current(), materials) {}

MaterialsRemoveCommand::MaterialsRemoveCommand(const CommandContext& context,
                                               const std::vector<Definition::MaterialPair>& materials) {
    DebugLog::Log("DEBUG - COMMAND - MaterialsRemoveCommand");
    auto& player = *context.models.PlayerModel;
    // The list holds positive costs and the sign is turned here: a pair with amount 3 is booked as
    // -3. Without the check a negative amount would turn into a gift.
    for (const auto& pair : materials)
        if (pair.Amount > 0) player.AddMaterialToInventory(pair.Id, -pair.Amount, true, true);
}

ResetFreeEnergyTimerCommand::ResetFreeEnergyTimerCommand() : ResetFreeEnergyTimerCommand(CommandContext::Current()) {}

ResetFreeEnergyTimerCommand::ResetFreeEnergyTimerCommand(const CommandContext& context) {
    DebugLog::Log("DEBUG - COMMAND - ResetFreeEnergyTimerCommand");
    Models& models = context.models;
    const auto& setting = context.definitions.GetConfigDefinition(
        Definition::ConfigDefinition::CONFIG_ENERGY_VIDEO_COOLDOWN);
    std::int32_t seconds = 0;
    // A setting that does not parse leaves the stored time of the next free energy as it was.
    if (!Definition::Values::TryParseInt(setting.Value, seconds)) {
        Engine::Log::Error("Invalid number format in constant:energy_video_cooldown");
        return;
    }
    // The device's clock, not the frame's server time: the popup asks with the device's clock too.
    DateTime now = DateTime::FromUtc(Engine::Clock::UtcNow());
    // The seconds are widened to 64 bits before the multiplication, because a product in ticks
    // soon outgrows 32 bits. A setting of 300 puts the time 300 × TicksPerSecond ticks after now.
    std::int64_t ticks = now.Ticks + static_cast<std::int64_t>(seconds) * DateTime::TicksPerSecond;
    // A negative or huge setting must still give ticks a DateTime can hold, hence the limits 0 and
    // MaxTicks.
    ticks = std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks);
    models.PlayerModel->SetNextFreeEnergyTime(DateTime(ticks, now.Kind));
}

}  // namespace Commands::Material
