/*
 * Fills the panel for one location in a single pass through Init, combining totals from the
 * location's definition with progress from the levels model. The loot rows are rebuilt from a
 * template, while the rank stars and the two counters are handed to child components that draw
 * themselves. The reward mark comes from the location's quest or, without one, from its puzzle
 * challange. Nothing here subscribes to changes, so Init has to run again to show new progress.
 */
#include "ui/Widgets/SharedComponents/LocationSumaryPanelBehaviour.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::SharedComponents {

namespace {
// A handle that yields no object is skipped, so a checkmark may be left unassigned.
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
}  // namespace

void LocationSumaryPanelBehaviour::Init(std::int32_t locationId) {
    Models* models = Widgets::Hud::GameModels();
    const auto* definitions = Widgets::Hud::GameDefinitions();
    // This check comes before the first write, so a failed Init leaves the panel as it was.
    // PuzzleChallangeModels is not tested here because only locations without a quest need it.
    if (models == nullptr || definitions == nullptr || !models->LevelsModel || !models->QuestsModel) return;
    const auto& location = definitions->GetLocationDefinition(locationId);
    const auto& levels = *models->LevelsModel;

    if (auto* holder = MaterialHolder.Get()) {
        // Rows of an earlier Init go first; otherwise a second call would add its loot below the
        // old rows.
        Utils::SceneObjectHelper::DestroyChildren(holder->transform());
        for (const auto& loot : location.Loots) {
            Engine::GameObject* row = MaterialInfoTemplate.Empty() ? nullptr : Engine::Instantiate(MaterialInfoTemplate, holder->transform());
            if (auto* info = row ? row->GetComponent<MaterialInfoBehaviour>() : nullptr)
                info->Init(loot.Id, std::to_string(loot.Amount), "");
        }
    }

    const int dug = levels.GetDigTilesInLocation(locationId);
    const int tiles = location.GetTotalTilesInAllLevels();
    if (auto* text = TileCountText.Get()) text->text = std::to_string(dug) + " / " + std::to_string(tiles);
    if (auto* rank = LevelRank.Get()) rank->Init(locationId);

    const int chests = levels.GetTakenChestsCount(locationId);
    const int chestsTotal = location.GetTotalChestsInAllLevels();
    if (auto* info = ChestMaterialInfo.Get()) info->Init(std::to_string(chests) + "/" + std::to_string(chestsTotal));
    if (auto* info = PermanentTileMaterialInfo.Get())
        info->Init(std::to_string(levels.GetPermanentTilesDegCount(locationId)) + "/" +
                   std::to_string(location.GetTotalPermanentTilesInAllLevels()));
    // Reaching the total counts as finished: 3 of 3 shows the mark and 2 of 3 does not. A location
    // without chests compares 0 with 0 and so shows it too.
    SetActive(ChestsFinishCheckmark, chests >= chestsTotal);
    SetActive(TilesFinishCheckmark, dug >= tiles);

    bool rewardsDone = false;
    // A quest takes precedence; the puzzle definition is looked up only when the location has no
    // quest.
    if (const auto* quest = definitions->GetQuestDefinitionByLocationId(locationId)) {
        rewardsDone = models->QuestsModel->IsQuestFinished(quest->Id);
    } else {
        const auto* puzzle = definitions->GetPuzzleChallnageDefinitionByLocationId(locationId);
        const auto* challange = puzzle && models->PuzzleChallangeModels
                                    ? models->PuzzleChallangeModels->GetPuzzleChallange(puzzle->Id)
                                    : nullptr;
        // Null covers three cases: no puzzle definition, no puzzle models, or no challange for
        // that puzzle. Each is logged and counts as not finished.
        if (challange == nullptr)
            DebugLog::Log("Location " + std::to_string(locationId) + " has neither a quest nor a daily puzzle challenge", true);
        rewardsDone = challange != nullptr && challange->GetIsFinished();
    }
    // Set on both outcomes, so a reused panel loses the mark of the location it showed before.
    SetActive(RewardsFinishCheckmark, rewardsDone);
}

void LocationSumaryPanelBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LocationSumaryPanelBehaviour, "UI.SharedComponents.LocationSumaryPanelBehaviour",
                              field("LevelRank", &LocationSumaryPanelBehaviour::LevelRank),
                              field("TileCountText", &LocationSumaryPanelBehaviour::TileCountText),
                              field("ChestMaterialInfo", &LocationSumaryPanelBehaviour::ChestMaterialInfo),
                              field("PermanentTileMaterialInfo", &LocationSumaryPanelBehaviour::PermanentTileMaterialInfo),
                              field("MaterialHolder", &LocationSumaryPanelBehaviour::MaterialHolder),
                              field("MaterialInfoTemplate", &LocationSumaryPanelBehaviour::MaterialInfoTemplate),
                              field("ChestsFinishCheckmark", &LocationSumaryPanelBehaviour::ChestsFinishCheckmark),
                              field("TilesFinishCheckmark", &LocationSumaryPanelBehaviour::TilesFinishCheckmark),
                              field("RewardsFinishCheckmark", &LocationSumaryPanelBehaviour::RewardsFinishCheckmark));
}

}  // namespace UI::SharedComponents
