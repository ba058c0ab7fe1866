#include "gamestate/models/Models.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "frame/AppContext.h"
#include "gamestate/definitions/ValueParsers.h"

// Answers the player model's questions from the models held here. Parts whose model is not
// in the container yet answer from its loaded record, or do nothing.
class Models::PlayerNeighboursAdapter : public Model::Player::IPlayerModelNeighbours {
public:
    explicit PlayerNeighboursAdapter(Models& models) : _models(models) {}

    std::int32_t GetCampLevel() const override { return _models._camp->Level; }
    void IncreaseCampLevel() override { _models._camp->Level += 1; }
    void RaiseCampLevelUp() override {}

    double GetEnergyCapacityMax() const override {
        float sum = 0.0f;
        for (std::int32_t spiritId : _models._camp->Spirits)
            sum += static_cast<float>(_models._definitions->GetSpiritDefinition(spiritId).EnergyCapacity);
        sum += static_cast<float>(Definition::Values::ParseInt(
            _models._definitions->GetConfigDefinition(Definition::ConfigDefinition::CONFIG_ENERGY_MIN_CAPACITY).Value));
        return std::nearbyint(sum);
    }
    void AddArtifactToMuseumInventory(std::int32_t) override {}
    void SetEnergySpiritChargeTimestamp(const DateTime& time) override {
        _models._camp->EnergySpiritChargeTimestamp = time;
    }
    double CalculateEnergyRegenerationGain(std::int32_t seconds) const override {
        double gain = 0.0;
        for (std::int32_t spiritId : _models._camp->Spirits)
            gain += _models._definitions->GetSpiritDefinition(spiritId).EnergyRegeneration * (seconds / 3600.0);
        const auto& setting =
            _models._definitions->GetConfigDefinition(Definition::ConfigDefinition::CONFIG_ENERGY_MIN_REGENERATION);
        gain += Definition::Values::ParseReal(setting.Value) * (seconds / 3600.0);
        return gain < 0.0 ? 0.0 : gain;
    }

    void CheckToCreateNewQuestline() override {
        if (_models.QuestsModel) _models.QuestsModel->CheckToCreateNewQuestline();
    }
    bool AddToCurrentLevelLoot(std::int32_t materialId, std::int32_t amount) override {
        auto& level = _models.LevelsModel->CurrentLevel;
        if (!level) return false;
        level->AddToLootedMaterials(materialId, amount);
        return true;
    }
    void MoveOtherModelsTimeForward(std::int32_t) override {}
    void OpenRewardsPopup(const std::string&, const std::vector<Definition::MaterialPair>&,
                          const std::string&) override {}
    void LogGameVisitMap(std::int32_t) override {}

private:
    Models& _models;
};

class Models::QuestsNeighboursAdapter : public Model::Quests::IQuestsModelNeighbours {
public:
    explicit QuestsNeighboursAdapter(Models& models) : _models(models) {}

    Model::Player::PlayerModel& Player() override { return *_models.PlayerModel; }
    // Until the camp model is built: its loaded record.
    bool IsNpcInCamp(std::int32_t npcId) const override {
        for (const auto& trailer : _models._camp->Trailers)
            if (trailer.Level != 0 && std::find(trailer.NPCs.begin(), trailer.NPCs.end(), npcId) != trailer.NPCs.end())
                return true;
        return false;
    }
    std::string CurrentLevelName() const override { return _models.LevelsModel->CurrentLevelName; }

private:
    Models& _models;
};

namespace {
std::shared_ptr<const Definition::Definitions> startUpDefinitions() {
    if (!AppContext::Definitions) throw std::logic_error("Models built before the game data was loaded");
    return AppContext::Definitions;
}
}  // namespace

Models::Models(const Sessions& sessions) : Models(sessions, startUpDefinitions()) {}

Models::Models(const Sessions& sessions, std::shared_ptr<const Definition::Definitions> definitions)
    : _definitions(std::move(definitions)),
      _levelLookups(std::make_unique<Model::Levels::DefinitionsLevelLookups>(*_definitions)),
      _camp(sessions.CampSession),
      _puzzleChallanges(sessions.DailyPuzzleChallangesSession),
      _shop(sessions.ShopSession),
      _playerNeighbours(std::make_unique<PlayerNeighboursAdapter>(*this)),
      _questsNeighbours(std::make_unique<QuestsNeighboursAdapter>(*this)) {
    LevelsModel = std::make_unique<Model::Levels::LevelsModel>(*sessions.LevelsSession, *_levelLookups);
    PlayerModel = std::make_unique<Model::Player::PlayerModel>(*sessions.PlayerSession, *_definitions,
                                                              *_playerNeighbours);
    QuestsModel = std::make_unique<Model::Quests::QuestsModel>(*sessions.QuestsSession, *_definitions,
                                                               *_questsNeighbours);
}

// The quests go first: their objectives leave the player's events on the way out.
Models::~Models() { QuestsModel.reset(); }

std::shared_ptr<LevelsSession> Models::ExportLevelsSession() const { return LevelsModel->Export(); }
std::shared_ptr<PlayerSession> Models::ExportPlayerSession() const { return PlayerModel->Export(); }
std::shared_ptr<CampSession> Models::ExportCampSession() const { return _camp; }
std::shared_ptr<QuestsSession> Models::ExportQuestsSession() const { return QuestsModel->Export(); }
std::shared_ptr<DailyPuzzleChallangesSession> Models::ExportDailyPuzzleChallangesSession() const {
    return _puzzleChallanges;
}
std::shared_ptr<ShopSession> Models::ExportShopSession() const { return _shop; }

Model::Player::IPlayerModelNeighbours& Models::PlayerNeighbours() const { return *_playerNeighbours; }
