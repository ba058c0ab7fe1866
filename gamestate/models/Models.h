#pragma once
// Stand-in, in part, for the camp, quests, daily puzzle and shop models until their work builds
// them: their records are kept and exported unchanged.
// The container of the six game-state models, built once at start-up from the save records.
// The save asks it for one export per part; each export becomes the matching model's own
// `Export()` as the models arrive, so the storage never changes. Until then it holds the
// loaded records and hands them back as they are.
#include <memory>

#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/camp/CampModel.h"
#include "gamestate/models/dailypuzzle/DailyPuzzleChallangeModels.h"
#include "gamestate/models/levels/DefinitionsLevelLookups.h"
#include "gamestate/models/levels/LevelsModel.h"
#include "gamestate/models/player/PlayerModel.h"
#include "gamestate/models/quests/QuestsModel.h"
#include "gamestate/models/shop/ShopModel.h"
#include "gamestate/records/Sessions.h"

class Models {
public:
    // Reads the game data from `AppContext::Definitions`, which start-up fills first.
    explicit Models(const Sessions& sessions);
    Models(const Sessions& sessions, std::shared_ptr<const Definition::Definitions> definitions);
    ~Models();
    Models(const Models&) = delete;
    Models& operator=(const Models&) = delete;

    std::shared_ptr<LevelsSession> ExportLevelsSession() const;
    std::shared_ptr<PlayerSession> ExportPlayerSession() const;
    std::shared_ptr<CampSession> ExportCampSession() const;
    std::shared_ptr<QuestsSession> ExportQuestsSession() const;
    std::shared_ptr<DailyPuzzleChallangesSession> ExportDailyPuzzleChallangesSession() const;
    std::shared_ptr<ShopSession> ExportShopSession() const;

    std::unique_ptr<Model::Levels::LevelsModel> LevelsModel;
    Model::Levels::IReadOnlyLevelsModel& LevelsModelReadOnly() const { return *LevelsModel; }
    std::unique_ptr<Model::Player::PlayerModel> PlayerModel;
    Model::Player::IReadOnlyPlayerModel& PlayerModelReadOnly() const { return *PlayerModel; }
    std::unique_ptr<Model::Camp::CampModel> CampModel;
    Model::Camp::IReadOnlyCampModel& CampModelReadOnly() const { return *CampModel; }
    std::unique_ptr<Model::DailyPuzzle::DailyPuzzleChallangeModels> PuzzleChallangeModels;
    Model::DailyPuzzle::IReadOnlyDailyPuzzleChallangeModels& PuzzleChallangeModelsReadOnly() const {
        return *PuzzleChallangeModels;
    }
    std::unique_ptr<Model::Shop::ShopModel> ShopModel;
    Model::Shop::IReadOnlyShopModel& ShopModelReadOnly() const { return *ShopModel; }
    // What the player's rule and the player commands reach of the other models.
    Model::Player::IPlayerModelNeighbours& PlayerNeighbours() const;
    // Built after the player and levels models; its objectives listen to the player's events.
    std::unique_ptr<Model::Quests::QuestsModel> QuestsModel;
    Model::Quests::IReadOnlyQuestsModel& QuestsModelReadOnly() const { return *QuestsModel; }

private:
    class PlayerNeighboursAdapter;
    class QuestsNeighboursAdapter;
    // The quest tree's neighbours run the quest commands, which work on these models: they are
    // defined beside those commands (gamestate/commands/quest/QuestTreeNeighbours.cpp).
    static std::unique_ptr<Model::Quests::IQuestsModelNeighbours> MakeQuestsNeighbours(Models& models);

    std::shared_ptr<const Definition::Definitions> _definitions;
    std::unique_ptr<Model::Levels::DefinitionsLevelLookups> _levelLookups;
    std::unique_ptr<PlayerNeighboursAdapter> _playerNeighbours;
    std::unique_ptr<Model::Quests::IQuestsModelNeighbours> _questsNeighbours;
};
