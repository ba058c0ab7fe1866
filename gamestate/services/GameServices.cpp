/*
 * Runs the periodic work of the game. Autosave counts down in elapsed time, while the other
 * services act on frames whose number is a multiple of their period. Those build a command
 * context, compare stored timestamps with a clock and send commands for what has built up, so a
 * late or skipped tick loses nothing: the next one works from the same timestamps. Bad game data
 * is logged once per service object and then skipped.
 */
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
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/commands/shop/ShopCommands.h"
#include "gamestate/models/ModelDates.h"

namespace {

// Counts frames, not seconds: the period is as long as its name says only while the game runs at
// Constants::FPS, and grows when frames take longer.
bool onFrameEvery(std::int64_t frames) { return Engine::Time::frameCount % frames == 0; }

}  // namespace

// ---- autosave

float AutosaveService::_timeToSavegameLeft = Constants::TIME_TO_AUTOSAVE_SAVEGAME;

void AutosaveService::ResetCountdown() { _timeToSavegameLeft = Constants::TIME_TO_AUTOSAVE_SAVEGAME; }

void AutosaveService::Update() {
    _timeToSavegameLeft -= Engine::Time::deltaTime;
    if (!(_timeToSavegameLeft < 0.0f)) return;
    if (SaveLoadManager::IsLockedSaving()) {
        // The short wait keeps a blocked save from being put off by a full countdown, without
        // testing the lock on every frame.
        _timeToSavegameLeft = 10.0f;
        return;
    }
    SaveLoadManager::SaveModelDataAsyncInThread(SaveGameConfig(true, {}), false);
    _timeToSavegameLeft = Constants::TIME_TO_AUTOSAVE_SAVEGAME;
}

// ---- camp charges

int CampChargesService::GetChargeCount(const DateTime& chargeTimestamp, int chargeTime) {
    return GetChargeCount(chargeTimestamp, chargeTime, AppContext::ServerTime);
}

// Rounds down: 125 seconds at a charge time of 60 give 2.08, so 2 charges. A timestamp 30 seconds
// ahead of the clock gives -0.5, so -1. The charge time is a divisor, which is why Charge calls
// HasUsableChargeTime first.
int CampChargesService::GetChargeCount(const DateTime& chargeTimestamp, int chargeTime, const DateTime& serverTime) {
    const auto seconds = static_cast<float>(ModelDates::SecondsBetween(chargeTimestamp, serverTime));
    const float count = std::floor(seconds / static_cast<float>(chargeTime));
    // A float beyond the integer range has no integer value: stop at the ends.
    if (!(count < static_cast<float>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    // Written as a negated comparison, like the upper bound, so the cast below is reached only by
    // a value strictly between both ends.
    if (!(count > static_cast<float>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    return static_cast<int>(count);
}

bool CampChargesService::HasUsableChargeTime(const std::string& building, int chargeTime) {
    if (chargeTime > 0) return true;
    // The insert succeeds only the first time a text is seen, which limits the log to one line.
    // The text includes the level, so the same building is reported again if another level is also
    // unusable.
    if (_reportedChargeTimes.insert(building).second)
        DebugLog::Log("DEBUG - CAMP - " + building + " has charge time " + std::to_string(chargeTime) +
                          " in the game data; it builds up no charges",
                      true);
    return false;
}

void CampChargesService::Update() {
    if (!onFrameEvery(static_cast<std::int64_t>(Constants::FPS) * TICK_EVERY_SECONDS)) return;
    Charge(Commands::CommandContext::Current());
}

void CampChargesService::Charge(const Commands::CommandContext& context) {
    auto& camp = *context.models.CampModel;
    const auto& definitions = context.definitions;
    for (std::size_t i = 0; i < camp.Trailers.size(); ++i) {
        const auto& trailer = *camp.Trailers[i];
        const auto* definition = definitions.GetCampTrailerLevelDefinition(trailer.Level);
        // A full trailer is left out before any time is computed, as is one whose level has no
        // definition.
        if (definition == nullptr || trailer.ChargeCount >= definition->ChargeCountMax) continue;
        if (!HasUsableChargeTime("trailer level " + std::to_string(trailer.Level), definition->ChargeTime)) continue;
        const int n = GetChargeCount(trailer.ChargeTimestamp, definition->ChargeTime, context.serverTime);
        // n is the total since the timestamp, not an increase. With 2 charges stored and 3 periods
        // passed the command gets 3; with only 2 passed nothing is sent. The museum and the sign
        // follow the same rule.
        if (n > trailer.ChargeCount) Commands::Camp::CampChargeTrailerCommand(context, trailer.Id, n, nullptr);
    }
    // The null test must stay first, since the later conditions read the definition. The charge
    // time test comes last, so a full museum is never reported for it.
    if (const auto* museum = camp.Museum->GetDefinition();
        museum != nullptr && camp.Museum->ChargeCount < museum->ChargeCountMax &&
        HasUsableChargeTime("museum level " + std::to_string(camp.Museum->Level), museum->ChargeTime)) {
        const int n = GetChargeCount(camp.Museum->ChargeTimestamp, museum->ChargeTime, context.serverTime);
        if (n > camp.Museum->ChargeCount) Commands::Camp::CampChargeMuseumCommand(context, n, nullptr);
    }
    if (const auto* sign = camp.Sign->GetDefinition();
        sign != nullptr && camp.Sign->ChargeCount < sign->ChargeCountMax &&
        HasUsableChargeTime("sign level " + std::to_string(camp.Sign->Level), sign->ChargeTime)) {
        const int n = GetChargeCount(camp.Sign->ChargeTimestamp, sign->ChargeTime, context.serverTime);
        if (n > camp.Sign->ChargeCount) Commands::Camp::CampChargeSignCommand(context, n, nullptr);
    }
}

// ---- spirit energy

void CampSpiritsChargeService::Update() {
    if (!onFrameEvery(static_cast<std::int64_t>(Constants::FPS) * 10)) return;
    Charge(Commands::CommandContext::Current());
}

void CampSpiritsChargeService::Charge(const Commands::CommandContext& context) {
    auto& camp = *context.models.CampModel;
    const double seconds = ModelDates::SecondsBetween(camp.EnergySpiritChargeTimestamp, context.serverTime);
    const double gain = camp.CalculateEnergyRegenerationGain(seconds);
    // A gain of zero or less sends no command, so an idle tick leaves the energy alone.
    if (gain > 0.0) Commands::Material::AddEnergyCommand(context, static_cast<float>(gain), false);
}

// ---- shop offers

void ShopService::Update() {
    // The flag lets the first call through whatever the frame number is, so offers do not have to
    // wait for the first matching frame.
    if (!_isFirstFrame && !onFrameEvery(static_cast<std::int64_t>(Constants::FPS) * TICK_EVERY_SECONDS)) return;
    _isFirstFrame = false;
    // The device time is read once and passed down, so the availability test, the expiry test and
    // the new offer's dates agree within a tick. The context's own server time is not used for
    // them.
    UpdateOffers(Commands::CommandContext::Current(), DateTime::FromUtc(Engine::Clock::UtcNow()));
}

void ShopService::UpdateOffers(const Commands::CommandContext& context, const DateTime& serverTime) {
    Engine::Log::Info("******************* Updating shop offers..");
    auto& shop = *context.models.ShopModel;
    for (const auto* record : context.definitions.GetOfferDefinitions()) {
        if (!record->IsAvailable(serverTime)) continue;
        if (auto* offer = shop.FindOfferByDefinitionId(record->Id)) {
            // An offer is replaced only if it has expired and its definition repeats. An expired
            // offer that does not repeat stays in the shop, and by being found here it keeps its
            // definition from being generated again.
            if (!(offer->IsExpired(serverTime) && record->IsRepeatable())) continue;
            shop.RemoveOffer(offer);
        }
        GenerateOffer(context, serverTime, *record);
    }
}

void ShopService::GenerateOffer(const Commands::CommandContext& context, const DateTime& serverTime,
                                const Definition::Shop::OfferDefinition& offerDefinition) {
    // Drawn before anything is built, so a type without rewards adds no offer.
    const auto* reward = GenerateReward(context, offerDefinition.OfferRewardType);
    if (reward == nullptr) return;
    auto session = std::make_shared<ShopOfferSession>();
    session->DefinitionId = offerDefinition.Id;
    session->GeneratedAt = serverTime;
    // A duration of 0 or less means no expiry. With 3600 the offer ends one hour after it was
    // generated.
    session->ExpireAt = offerDefinition.Duration <= 0 ? DateTime::MaxValue()
                                                     : ModelDates::AddSeconds(serverTime, offerDefinition.Duration);
    // Copies the list, so the session holds its own reward and does not point into the game data.
    session->Reward = *reward;
    session->BoughtCount = 0;
    session->Seen = false;
    auto& shop = *context.models.ShopModel;
    Commands::Shop::ShopAddOfferCommand(
        context, std::make_shared<Model::Shop::ShopOfferModel>(session, offerDefinition, shop.Events));
}

const std::vector<Definition::MaterialPair>* ShopService::GenerateReward(const Commands::CommandContext& context,
                                                                         const std::string& rewardType) {
    const auto rewards = context.definitions.GetOfferRewardsByType(rewardType);
    if (rewards.empty()) {
        if (_reportedRewardTypes.insert(rewardType).second)
            DebugLog::Log("DEBUG - SHOP - offer reward type '" + rewardType +
                              "' has no offer rewards in the game data; its offers are not generated",
                          true);
        return nullptr;
    }
    // The empty list has returned above, so the size is at least 1 here.
    const int index = Engine::Random::Index(static_cast<int>(rewards.size()));
    // Points at the reward inside the chosen record, not at the local list, which ends with this
    // call.
    return &rewards[static_cast<std::size_t>(index)]->Reward;
}
