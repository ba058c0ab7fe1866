#pragma once
// One inventory entry of the player and the arguments of the player's two events that carry
// any. Amounts are floats; readers get them as double.
#include <cstdint>

namespace Model::Player {

struct InventoryData {
    InventoryData(std::int32_t id, float amount) : Id(id), Amount(amount) {}

    std::int32_t Id = 0;  // a material id
    float Amount = 0.0f;
};

struct EnergyChangedEvent {
    // The new energy total when an inventory add raises it; the requested signed change when an
    // energy grant raises it a second time.
    double EnergyAdded = 0.0;
};

struct InventoryMaterialsChangedEvent {
    std::int32_t MaterialId = 0;
    // The amount that was passed to the add, negative for a removal.
    float Amount = 0.0f;
};

}  // namespace Model::Player
