/*
 * Fills a location's rank stars by comparing the rank reached with the rank last seen. It only
 * reads both values, so recording the new rank as seen is left to the caller.
 */
#include "ui/Widgets/SharedComponents/LevelRankBehaviour.h"

#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "frame/DebugLog.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::SharedComponents {

void LevelRankBehaviour::Init(std::int32_t locationId) {
    Models* models = Widgets::Hud::GameModels();
    if (models == nullptr || !models->PlayerModel || !models->LevelsModel) return;
    if (RankStars.size() < 3)
        DebugLog::Log("LevelRankBehaviour needs three stars, has " + std::to_string(RankStars.size()), true);
    const int seen = models->PlayerModel->GetLastRankSeen(locationId);
    const int rank = models->LevelsModel->GetLevelRankInLocation(locationId);
    // With rank 3 and 1 seen, all three stars fill, the first at once and the other two animated.
    // Missing stars are skipped, and entries beyond the third are ignored.
    for (int i = 0; i < 3 && i < static_cast<int>(RankStars.size()); ++i)
        if (auto* star = RankStars[static_cast<std::size_t>(i)].Get()) star->Init(i < rank, i < seen || IsAlwaysInstant);
}

void LevelRankBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelRankBehaviour, "UI.SharedComponents.LevelRankBehaviour",
                              field("RankStars", &LevelRankBehaviour::RankStars),
                              field("IsAlwaysInstant", &LevelRankBehaviour::IsAlwaysInstant));
}

}  // namespace UI::SharedComponents
