#include "gamestate/services/GameServices.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/savegame/SaveLoadManager.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/commands/shop/ShopCommands.h"
#include "gamestate/models/ModelDates.h"

namespace {

bool onFrameEvery(std::int64_t frames) { return Engine::Time::frameCount % frames == 0; }

}  // namespace

// ---- autosave

float AutosaveService::_timeToSavegameLeft = Constants::TIME_TO_AUTOSAVE_SAVEGAME;

void AutosaveService::ResetCountdown() { _timeToSavegameLeft = Constants::TIME_TO_AUTOSAVE_SAVEGAME; }

void AutosaveService::Update() {
    _timeToSavegameLeft -= Engine::Time::deltaTime;
    if (!(_timeToSavegameLeft < 0.0f)) return;
    if (SaveLoadManager::IsLockedSaving()) {
        _timeToSavegameLeft = 10.0f;
        return;
    }
    SaveLoadManager::SaveModelDataAsyncInThread(SaveGameConfig(true, {}), false);
    _timeToSavegameLeft = Constants::TIME_TO_AUTOSAVE_SAVEGAME;
}

// ---- camp charges

int CampChargesService::GetChargeCount(const DateTime& chargeTimestamp, int chargeTime) {
    const auto seconds = static_cast<float>(ModelDates::SecondsBetween(chargeTimestamp, AppContext::ServerTime));
    const float count = std::floor(seconds / static_cast<float>(chargeTime));
    // A float beyond the integer range has no integer value: stop at the ends.
    if (!(count < static_cast<float>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    if (!(count > static_cast<float>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    return static_cast<int>(count);
}

bool CampChargesService::HasUsableChargeTime(const std::string& building, int chargeTime) {
    if (chargeTime > 0) return true;
    if (_reportedChargeTimes.insert(building).second)
        DebugLog::Log("DEBUG - CAMP - " + building + " has charge time " + std::to_string(chargeTime) +
                          " in the game data; it builds up no charges",
                      true);
    return false;
}

void CampChargesService::Update() {
    if (!onFrameEvery(static_cast<std::int64_t>(Constants::FPS) * TICK_EVERY_SECONDS)) return;
    auto& camp = *Commands::CurrentModels().CampModel;
    const auto& definitions = Commands::CurrentDefinitions();
    for (std::size_t i = 0; i < camp.Trailers.size(); ++i) {
        const auto& trailer = *camp.Trailers[i];
        const auto* definition = definitions.GetCampTrailerLevelDefinition(trailer.Level);
        if (definition == nullptr || trailer.ChargeCount >= definition->ChargeCountMax) continue;
        if (!HasUsableChargeTime("trailer level " + std::to_string(trailer.Level), definition->ChargeTime)) continue;
        const int n = GetChargeCount(trailer.ChargeTimestamp, definition->ChargeTime);
        if (n > trailer.ChargeCount) Commands::Camp::CampChargeTrailerCommand(trailer.Id, n, nullptr);
    }
    if (const auto* museum = camp.Museum->GetDefinition();
        museum != nullptr && camp.Museum->ChargeCount < museum->ChargeCountMax &&
        HasUsableChargeTime("museum level " + std::to_string(camp.Museum->Level), museum->ChargeTime)) {
        const int n = GetChargeCount(camp.Museum->ChargeTimestamp, museum->ChargeTime);
        if (n > camp.Museum->ChargeCount) Commands::Camp::CampChargeMuseumCommand(n, nullptr);
    }
    if (const auto* sign = camp.Sign->GetDefinition();
        sign != nullptr && camp.Sign->ChargeCount < sign->ChargeCountMax &&
        HasUsableChargeTime("sign level " + std::to_string(camp.Sign->Level), sign->ChargeTime)) {
        const int n = GetChargeCount(camp.Sign->ChargeTimestamp, sign->ChargeTime);
        if (n > camp.Sign->ChargeCount) Commands::Camp::CampChargeSignCommand(n, nullptr);
    }
}

// ---- spirit energy

void CampSpiritsChargeService::Update() {
    if (!onFrameEvery(static_cast<std::int64_t>(Constants::FPS) * 10)) return;
    auto& camp = *Commands::CurrentModels().CampModel;
    const double seconds = ModelDates::SecondsBetween(camp.EnergySpiritChargeTimestamp, AppContext::ServerTime);
    const double gain = camp.CalculateEnergyRegenerationGain(seconds);
    if (gain > 0.0) Commands::Material::AddEnergyCommand(static_cast<float>(gain), false);
}

// ---- shop offers

void ShopService::Update() {
    if (!_isFirstFrame && !onFrameEvery(static_cast<std::int64_t>(Constants::FPS) * TICK_EVERY_SECONDS)) return;
    _isFirstFrame = false;
    UpdateOffers(DateTime::FromUtc(Engine::Clock::UtcNow()));
}

void ShopService::UpdateOffers(const DateTime& serverTime) {
    Engine::Log::Info("******************* Updating shop offers..");
    auto& shop = *Commands::CurrentModels().ShopModel;
    for (const auto* record : Commands::CurrentDefinitions().GetOfferDefinitions()) {
        if (!record->IsAvailable(serverTime)) continue;
        if (auto* offer = shop.FindOfferByDefinitionId(record->Id)) {
            if (!(offer->IsExpired(serverTime) && record->IsRepeatable())) continue;
            shop.RemoveOffer(offer);
        }
        GenerateOffer(serverTime, *record);
    }
}

void ShopService::GenerateOffer(const DateTime& serverTime, const Definition::Shop::OfferDefinition& offerDefinition) {
    const auto* reward = GenerateReward(offerDefinition.OfferRewardType);
    if (reward == nullptr) return;
    auto session = std::make_shared<ShopOfferSession>();
    session->DefinitionId = offerDefinition.Id;
    session->GeneratedAt = serverTime;
    session->ExpireAt = offerDefinition.Duration <= 0 ? DateTime::MaxValue()
                                                     : ModelDates::AddSeconds(serverTime, offerDefinition.Duration);
    session->Reward = *reward;
    session->BoughtCount = 0;
    session->Seen = false;
    auto& shop = *Commands::CurrentModels().ShopModel;
    Commands::Shop::ShopAddOfferCommand(std::make_shared<Model::Shop::ShopOfferModel>(session, offerDefinition,
                                                                                       shop.Events));
}

const std::vector<Definition::MaterialPair>* ShopService::GenerateReward(const std::string& rewardType) {
    const auto rewards = Commands::CurrentDefinitions().GetOfferRewardsByType(rewardType);
    if (rewards.empty()) {
        if (_reportedRewardTypes.insert(rewardType).second)
            DebugLog::Log("DEBUG - SHOP - offer reward type '" + rewardType +
                              "' has no offer rewards in the game data; its offers are not generated",
                          true);
        return nullptr;
    }
    const int index = Engine::Random::Index(static_cast<int>(rewards.size()));
    return &rewards[static_cast<std::size_t>(index)]->Reward;
}
