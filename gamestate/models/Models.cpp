/*
 * Builds the six game-state models from the save records, connects them and exports them again for
 * saving. The models do not hold each other directly: the player reaches the others through an
 * adapter, the camp and the daily puzzles through callbacks, and the quests through their own
 * neighbours object. These links look up the model pointers in this object when they are called,
 * so they can be made before the models they point to. The construction order still matters,
 * because some links expect their model to exist.
 */
#include "gamestate/models/Models.h"

#include <stdexcept>

#include "frame/AppContext.h"
#include "frame/services/analytics/AnalyticsManager.h"
#include "gamestate/commands/GameUi.h"
#include "gamestate/commands/quest/IQuestCommandNeighbours.h"
#include "frame/services/ServiceTable.h"

// Answers the player model's questions from the models held here.
class Models::PlayerNeighboursAdapter : public Model::Player::IPlayerModelNeighbours {
public:
    explicit PlayerNeighboursAdapter(Models& models) : _models(models) {}

    // CampModel is used without a null check here and in the other camp calls, so the camp must be
    // built before anything calls them.
    std::int32_t GetCampLevel() const override { return _models.CampModel->Level; }
    // This changes only the number; listeners hear of it when RaiseCampLevelUp is called
    // separately.
    void IncreaseCampLevel() override { _models.CampModel->Level += 1; }
    void RaiseCampLevelUp() override { _models.CampModel->Events.OnCampLevelUp.Raise(); }

    double GetEnergyCapacityMax() const override { return _models.CampModel->GetEnergyCapacityMax(); }
    void AddArtifactToMuseumInventory(std::int32_t artifactId) override {
        _models.CampModel->Museum->AddArtifactToInventory(artifactId);
    }
    void SetEnergySpiritChargeTimestamp(const DateTime& time) override {
        _models.CampModel->EnergySpiritChargeTimestamp = time;
    }
    double CalculateEnergyRegenerationGain(std::int32_t seconds) const override {
        return _models.CampModel->CalculateEnergyRegenerationGain(seconds);
    }

    void CheckToCreateNewQuestline() override {
        // The quests are built after the camp and the player and are reset first on destruction. A
        // request that arrives while they are absent is dropped.
        if (_models.QuestsModel) _models.QuestsModel->CheckToCreateNewQuestline();
    }
    bool AddToCurrentLevelLoot(std::int32_t materialId, std::int32_t amount) override {
        auto& level = _models.LevelsModel->CurrentLevel;
        // Without a current level nothing is stored, and false tells the caller that the loot was
        // not taken.
        if (!level) return false;
        level->AddToLootedMaterials(materialId, amount);
        return true;
    }
    void MoveOtherModelsTimeForward(std::int32_t seconds) override {
        // The same number of seconds goes to the daily puzzles, the camp and the shop; the levels
        // and quests are not moved from here.
        _models.PuzzleChallangeModels->MoveTimeForward(seconds);
        _models.CampModel->MoveTimeForward(seconds);
        _models.ShopModel->MoveTimeForward(seconds);
    }
    // The level-up stage, then the level's rewards; no video doubles them.
    void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>& rewards,
                          const std::string& level) override {
        Service<Commands::Quest::IQuestCommandNeighbours>().OpenRewardsPopup(title, rewards, false,
                                                                            Commands::RewardsPopupCause::Other, level);
    }
    void LogGameVisitMap(std::int32_t locationId) override { AnalyticsManager::Log_GameVisitMap(locationId); }

private:
    Models& _models;
};

namespace {
std::shared_ptr<const Definition::Definitions> startUpDefinitions() {
    // Runs as an argument of the delegated constructor, so missing game data throws before any
    // model is built.
    if (!AppContext::Definitions) throw std::logic_error("Models built before the game data was loaded");
    return AppContext::Definitions;
}
}  // namespace

Models::Models(const Sessions& sessions) : Models(sessions, startUpDefinitions()) {}

// Members are initialised in declaration order, so _definitions must stay declared ahead of
// _levelLookups, which dereferences it. Sharing ownership keeps the game data alive for the
// models, which are handed references to it. The adapter gets *this while the model pointers are
// still null, so its constructor may only store the reference.
Models::Models(const Sessions& sessions, std::shared_ptr<const Definition::Definitions> definitions)
    : _definitions(std::move(definitions)),
      _levelLookups(std::make_unique<Model::Levels::DefinitionsLevelLookups>(*_definitions)),
      _playerNeighbours(std::make_unique<PlayerNeighboursAdapter>(*this)),
      _questsNeighbours(MakeQuestsNeighbours(*this)) {
    LevelsModel = std::make_unique<Model::Levels::LevelsModel>(*sessions.LevelsSession, *_levelLookups);
    // The camp comes before the player: the player's rule asks it for the energy capacity.
    Model::Camp::CampModelLinks campLinks;
    // PlayerModel is still null while the camp is being constructed, so a fame or energy query
    // made then gets 0.0. The lambda captures this, so it depends on the Models object staying at
    // its address.
    campLinks.GetFame = [this] { return PlayerModel ? PlayerModel->GetFame() : 0.0; };
    campLinks.GetEnergy = [this] { return PlayerModel ? PlayerModel->GetEnergy() : 0.0; };
    campLinks.CheckToCreateNewQuestline = [this] { _playerNeighbours->CheckToCreateNewQuestline(); };
    CampModel = std::make_unique<Model::Camp::CampModel>(*sessions.CampSession, *_definitions, std::move(campLinks));
    PlayerModel = std::make_unique<Model::Player::PlayerModel>(*sessions.PlayerSession, *_definitions,
                                                              *_playerNeighbours);
    QuestsModel = std::make_unique<Model::Quests::QuestsModel>(*sessions.QuestsSession, *_definitions,
                                                               *_questsNeighbours);
    Model::DailyPuzzle::DailyPuzzleLinks puzzleLinks;
    // Also answers false once the destructor has reset the quests, while the puzzle model still
    // exists.
    puzzleLinks.IsQuestFinished = [this](std::int32_t questId) {
        return QuestsModel && QuestsModel->IsQuestFinished(questId);
    };
    puzzleLinks.GetLevels = [this]() -> const Model::Levels::IReadOnlyLevelsModel* { return LevelsModel.get(); };
    puzzleLinks.OpenCompletePopup = [](const std::string& timeText) {
        Service<Commands::IGameUi>().OpenDailyPuzzleChallangeCompletePopup(timeText);
    };
    PuzzleChallangeModels = std::make_unique<Model::DailyPuzzle::DailyPuzzleChallangeModels>(
        *sessions.DailyPuzzleChallangesSession, *_definitions, std::move(puzzleLinks));
    ShopModel = std::make_unique<Model::Shop::ShopModel>(*sessions.ShopSession, *_definitions);
}

// The quests go first: their objectives leave the player's events on the way out.
Models::~Models() { QuestsModel.reset(); }

// The exports keep no copy here: each call asks the model again, so the record reflects the model
// at that moment.
std::shared_ptr<LevelsSession> Models::ExportLevelsSession() const { return LevelsModel->Export(); }
std::shared_ptr<PlayerSession> Models::ExportPlayerSession() const { return PlayerModel->Export(); }
std::shared_ptr<CampSession> Models::ExportCampSession() const { return CampModel->Export(); }
std::shared_ptr<QuestsSession> Models::ExportQuestsSession() const { return QuestsModel->Export(); }
std::shared_ptr<DailyPuzzleChallangesSession> Models::ExportDailyPuzzleChallangesSession() const {
    return PuzzleChallangeModels->Export();
}
std::shared_ptr<ShopSession> Models::ExportShopSession() const { return ShopModel->Export(); }

Model::Player::IPlayerModelNeighbours& Models::PlayerNeighbours() const { return *_playerNeighbours; }
