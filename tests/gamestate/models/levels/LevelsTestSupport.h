/*
 * Supplies level tests with location data held in memory: locations are built as real
 * LocationDefinition records from small XML elements and then found by id or by level name with a
 * scan in the order they were added.
 */
#pragma once
// Shared pieces of the level model tests: game data fakes with real location records, and a
// log recorder.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/Log.h"
#include "frame/DebugLog.h"
#include "gamestate/models/levels/ILevelDefinitions.h"
#include "tests/support/LogRecorder.h"

namespace LevelsTest {

class FakeLevelDefinitions : public Model::Levels::ILevelDefinitions {
public:
    // levels and tile counts as ';'-separated lists, as the game data writes them.
    void AddLocation(int id, const std::string& levels, const std::string& tileCounts) {
        // The document lives only for this call, and its nodes become invalid with it.
        pugi::xml_document doc;
        auto e = doc.append_child("location");
        e.append_attribute("id") = id;
        e.append_attribute("levels") = levels.c_str();
        e.append_attribute("tiles_total_count") = tileCounts.c_str();
        // Attributes the level tests do not vary are present but empty.
        e.append_attribute("tiles_permanent_total_count") = "";
        e.append_attribute("chests_total_count") = "";
        e.append_attribute("keys_reward_count") = "1;2;3";
        e.append_attribute("loca_name") = "";
        e.append_attribute("location_sprite") = "";
        e.append_attribute("loots_id") = "";
        e.append_attribute("loots_amount") = "";
        e.append_attribute("finish_rewards_id") = "";
        e.append_attribute("finish_rewards_amount") = "";
        e.append_attribute("description_text") = "";
        _locations.emplace_back(e);
    }

    // The reference points into the vector, so a later AddLocation may invalidate it; add all
    // locations first. An unknown id throws, while the lookup by level name returns null.
    const Definition::Level::LocationDefinition& GetLocationDefinition(int locationId) const override {
        for (const auto& l : _locations)
            if (l.Id == locationId) return l;
        throw std::out_of_range("no location " + std::to_string(locationId));
    }
    const Definition::Level::LocationDefinition* GetLocationDefinitionByLevelName(
        const std::string& levelName) const override {
        for (const auto& l : _locations)
            if (l.IsLevelInLocation(levelName)) return &l;
        return nullptr;
    }
    bool IsCampChestInLootArea(int lootAreaId) const override { return ChestLootAreas.count(lootAreaId) > 0; }
    bool IsCampChestInLootMaterials(const std::vector<Definition::MaterialPair>& pairs) const override {
        for (const auto& p : pairs)
            if (ChestMaterials.count(p.Id) > 0) return true;
        return false;
    }

    // Filled directly by a test that needs chests. While they are empty, both chest checks answer
    // false.
    std::set<int> ChestLootAreas;
    std::set<int> ChestMaterials;

private:
    std::vector<Definition::Level::LocationDefinition> _locations;
};

using LogRecorder = Test::LogRecorder;

}  // namespace LevelsTest
