#pragma once
// The commands that change the camp: charges, museum artifacts, chests, spirits and spirit
// slots, trailer NPCs, decorations and upgrades, and the camp visit. Each performs its whole
// change in its constructor; a refusal changes nothing and raises no event. Each also takes
// the context it works on first; without one it runs on CommandContext::Current().
#include <cstdint>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"

namespace Engine {
class Transform;
}

namespace Commands {
struct CommandContext;
}

namespace Commands::Camp {

// The charge commands store the new count (kept within 0 … the level's maximum), pay the
// rewards of the charges taken away, and restart the building's charge clock. A world
// position (the tapped building) also shows loot markers there.
class CampChargeMuseumCommand {
public:
    CampChargeMuseumCommand(std::int32_t newChargeCount, const Engine::Transform* worldPosition);
    CampChargeMuseumCommand(const CommandContext& context, std::int32_t newChargeCount,
                            const Engine::Transform* worldPosition);
};

class CampChargeSignCommand {
public:
    CampChargeSignCommand(std::int32_t newChargeCount, const Engine::Transform* worldPosition);
    CampChargeSignCommand(const CommandContext& context, std::int32_t newChargeCount,
                          const Engine::Transform* worldPosition);
};

class CampChargeTrailerCommand {
public:
    CampChargeTrailerCommand(std::int32_t trailerId, std::int32_t newChargeCount,
                             const Engine::Transform* worldPosition);
    CampChargeTrailerCommand(const CommandContext& context, std::int32_t trailerId, std::int32_t newChargeCount,
                             const Engine::Transform* worldPosition);
};

class CampMuseumArtifactAssembleCommand {
public:
    explicit CampMuseumArtifactAssembleCommand(std::int32_t artifactId);
    CampMuseumArtifactAssembleCommand(const CommandContext& context, std::int32_t artifactId);
};

// Pedestals up to the index are created as needed; an artifact on the pedestal returns to
// the museum inventory.
class CampMuseumArtifactPlaceCommand {
public:
    CampMuseumArtifactPlaceCommand(std::int32_t slotIndex, std::int32_t artifactId);
    CampMuseumArtifactPlaceCommand(const CommandContext& context, std::int32_t slotIndex, std::int32_t artifactId);
};

class CampMuseumArtifactRemoveCommand {
public:
    explicit CampMuseumArtifactRemoveCommand(std::int32_t slotIndex);
    CampMuseumArtifactRemoveCommand(const CommandContext& context, std::int32_t slotIndex);
};

class CampOpenChestCommand {
public:
    CampOpenChestCommand(std::int32_t chestMaterialId, std::int32_t chestId, bool isRandom);
    CampOpenChestCommand(const CommandContext& context, std::int32_t chestMaterialId, std::int32_t chestId,
                         bool isRandom);
};

// (0, id) places a spirit, (id, 0) takes one out, (old, new) swaps.
class CampSpiritAddToSlotCommand {
public:
    CampSpiritAddToSlotCommand(std::int32_t oldSpiritId, std::int32_t newSpiritId);
    CampSpiritAddToSlotCommand(const CommandContext& context, std::int32_t oldSpiritId, std::int32_t newSpiritId);
};

class CampSpiritSlotBuyCommand {
public:
    explicit CampSpiritSlotBuyCommand(std::int32_t slotId);
    CampSpiritSlotBuyCommand(const CommandContext& context, std::int32_t slotId);
};

class CampSummonCardBuyCommand {
public:
    CampSummonCardBuyCommand(std::int32_t spiritId, const std::vector<Definition::MaterialPair>& prices);
    CampSummonCardBuyCommand(const CommandContext& context, std::int32_t spiritId,
                             const std::vector<Definition::MaterialPair>& prices);
};

class CampTrailerAddNpcToTrailerInventoryCommand {
public:
    explicit CampTrailerAddNpcToTrailerInventoryCommand(std::int32_t npcId);
    CampTrailerAddNpcToTrailerInventoryCommand(const CommandContext& context, std::int32_t npcId);
};

class CampTrailerDecorationBuyCommand {
public:
    explicit CampTrailerDecorationBuyCommand(std::int32_t decorationId);
    CampTrailerDecorationBuyCommand(const CommandContext& context, std::int32_t decorationId);
};

class CampTrailerDecorationPlaceCommand {
public:
    explicit CampTrailerDecorationPlaceCommand(std::int32_t decorationId);
    CampTrailerDecorationPlaceCommand(const CommandContext& context, std::int32_t decorationId);
};

// The argument is an NPC id, matched against the trailers' residents.
class CampTrailerMoveNpcToTrailerFromInventoryCommand {
public:
    explicit CampTrailerMoveNpcToTrailerFromInventoryCommand(std::int32_t npcId);
    CampTrailerMoveNpcToTrailerFromInventoryCommand(const CommandContext& context, std::int32_t npcId);
};

// Fame is a threshold and is not spent.
class CampTrailerUpgradeCommand {
public:
    explicit CampTrailerUpgradeCommand(std::int32_t trailerId);
    CampTrailerUpgradeCommand(const CommandContext& context, std::int32_t trailerId);
};

class CampVisitedCommand {
public:
    CampVisitedCommand();
    explicit CampVisitedCommand(const CommandContext& context);
};

}  // namespace Commands::Camp
