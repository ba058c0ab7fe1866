/*
 * Adapts the full game definitions to the narrow interface the level models depend on. Each call
 * is forwarded unchanged and nothing is cached, so null results and exceptions reach the caller as
 * the definitions produce them.
 */
#pragma once
// The game's definitions answering the level models' questions.
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/levels/ILevelDefinitions.h"

namespace Model::Levels {

class DefinitionsLevelLookups : public ILevelDefinitions {
public:
    // `definitions` must outlive this object.
    explicit DefinitionsLevelLookups(const Definition::Definitions& definitions) : _definitions(definitions) {}

    const Definition::Level::LocationDefinition& GetLocationDefinition(int locationId) const override {
        return _definitions.GetLocationDefinition(locationId);
    }
    const Definition::Level::LocationDefinition* GetLocationDefinitionByLevelName(
        const std::string& levelName) const override {
        return _definitions.GetLocationDefinitionByLevelName(levelName);
    }
    bool IsCampChestInLootArea(int lootAreaId) const override { return _definitions.IsCampChestInLootArea(lootAreaId); }
    // An exception for a material the game data lacks passes through here; `LevelModel` catches it
    // while counting chests.
    bool IsCampChestInLootMaterials(const std::vector<Definition::MaterialPair>& pairs) const override {
        return _definitions.IsCampChestInLootMaterials(pairs);
    }

private:
    const Definition::Definitions& _definitions;
};

}  // namespace Model::Levels
