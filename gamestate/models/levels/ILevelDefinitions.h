#pragma once
// What the level models read of the game data: the locations and the chest questions asked
// of a dug tile. The game's definitions answer these; tests give small fakes.
#include <string>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/definitions/level/LevelDefinitions.h"

namespace Model::Levels {

class ILevelDefinitions {
public:
    virtual ~ILevelDefinitions() = default;

    // Strict: an id that names no location throws.
    virtual const Definition::Level::LocationDefinition& GetLocationDefinition(int locationId) const = 0;
    // The first location in table order that lists the level; nullptr when none does.
    virtual const Definition::Level::LocationDefinition* GetLocationDefinitionByLevelName(
        const std::string& levelName) const = 0;
    virtual bool IsCampChestInLootArea(int lootAreaId) const = 0;
    virtual bool IsCampChestInLootMaterials(const std::vector<Definition::MaterialPair>& pairs) const = 0;
};

}  // namespace Model::Levels
