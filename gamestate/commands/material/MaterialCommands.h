#pragma once
// The commands that put materials into the player's inventory, take them out, grant energy
// and restart the free-energy cooldown. Each performs its whole change in its constructor.
#include <cstdint>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::Material {

// Adds (or, when negative, removes) energy without an inventory change event, restarts the
// spirits' regeneration interval and raises the energy event again with the requested change.
class AddEnergyCommand {
public:
    AddEnergyCommand(float energyToAdd, bool canEnergyOverflow);
    AddEnergyCommand(const CommandContext& context, float energyToAdd, bool canEnergyOverflow);
};

// A negative amount removes; energy may exceed the capacity.
class MaterialAddCommand {
public:
    MaterialAddCommand(std::int32_t materialId, std::int32_t amount);
    MaterialAddCommand(const CommandContext& context, std::int32_t materialId, std::int32_t amount);
};

class MaterialsAddCommand {
public:
    explicit MaterialsAddCommand(const std::vector<Definition::MaterialPair>& materials);
    MaterialsAddCommand(const CommandContext& context, const std::vector<Definition::MaterialPair>& materials);
};

// Pairs whose amount is not above zero are skipped.
class MaterialsRemoveCommand {
public:
    explicit MaterialsRemoveCommand(const std::vector<Definition::MaterialPair>& materials);
    MaterialsRemoveCommand(const CommandContext& context, const std::vector<Definition::MaterialPair>& materials);
};

// The next free energy for a video: the device's UTC time plus the setting's cooldown.
class ResetFreeEnergyTimerCommand {
public:
    ResetFreeEnergyTimerCommand();
    explicit ResetFreeEnergyTimerCommand(const CommandContext& context);
};

}  // namespace Commands::Material
