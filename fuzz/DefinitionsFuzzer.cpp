// Feeds arbitrary bytes to the game data loader. A malformed document must end in
// DefinitionsLoadError and nothing else; a document that loads must answer its lookups.
// (How to build and run the fuzzers: fuzz/CMakeLists.txt.)
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/Log.h"
#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/definitions/Definitions.h"

namespace {

void exerciseLookups(const Definition::Definitions& defs) {
    // Tolerant and search lookups never throw; strict ones may only report a missing key.
    for (int id : {0, 1, 2, 3, 600, -1}) {
        (void)defs.GetLocalizationText(id);
        (void)defs.GetLootAreaDefinition(id);
        (void)defs.GetQuestDefinitionByLocationId(id);
        (void)defs.GetFistLockedChapterDefinitionByFame(id * 50.0);
        try {
            (void)defs.GetCampChestMaterialIdInLootArea(id);
            (void)defs.GetPlayerLevelDefinitionByLevel(id);
            (void)defs.GetCampLevelDefinitionByLevel(id);
            (void)defs.GetCampMuseumDefinitionByLevel(id);
            (void)defs.GetNPCDefinitionById(id);
        } catch (const Definition::DefinitionNotFoundError&) {
        }
    }
    for (const auto& location : defs.LocationTable()) {
        (void)location.GetTotalTilesInAllLevels();
        for (const auto& level : location.Levels) {
            (void)location.GetTotalTilesInLevel(level);
            (void)location.GetTotalChestsInLevel(level);
            (void)defs.GetLocationDefinitionByLevelName(level);
        }
    }
    for (const auto& code : defs.ReclaimCodeTable()) (void)defs.GetReclaimCodeDefinition(code.Code);
    try {
        const auto& cards = defs.GetCampSpiritSummoningCardsDefinition();
        for (auto type : {Definition::Camp::SpiritType::BASIC, Definition::Camp::SpiritType::EPIC,
                          Definition::Camp::SpiritType::GEM})
            (void)cards.GetCapacityRange(type);
    } catch (const Definition::DefinitionNotFoundError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::BindMainThread();
    Engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Definition::Definitions defs;
    try {
        defs.ParseText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Definition::DefinitionsLoadError&) {
        return 0;
    }
    exerciseLookups(defs);
    return 0;
}
