#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "gamestate/models/levels/ILevelDefinitions.h"

// A level model's view of the game data when the benchmark level belongs to no location.
class NoLevelDefinitions : public Model::Levels::ILevelDefinitions {
public:
    const Definition::Level::LocationDefinition& GetLocationDefinition(int) const override { throw std::out_of_range("none"); }
    const Definition::Level::LocationDefinition* GetLocationDefinitionByLevelName(const std::string&) const override {
        return nullptr;
    }
    bool IsCampChestInLootArea(int) const override { return false; }
    bool IsCampChestInLootMaterials(const std::vector<Definition::MaterialPair>&) const override { return false; }
};
