#pragma once
// The four periodic game services: autosave, camp charges, spirit energy and shop offers.
// They keep no game state of their own; everything they act on is read from the models each
// tick and changed through commands. A tick works on one command context, the running game's
// (CommandContext::Current()); tests may run a tick's work on their own.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/definitions/shop/ShopDefinitions.h"
#include "frame/Utils/DateTime.h"
#include "gamestate/services/IService.h"

namespace Commands {
struct CommandContext;
}

// Saves everything every 120 s of game time; while saving is locked it tries again every 10 s.
class AutosaveService : public IService {
public:
    void Update() override;

    static float TimeToSavegameLeft() { return _timeToSavegameLeft; }
    // Back to a full countdown (tests).
    static void ResetCountdown();

private:
    // Class-wide, so the countdown survives a second set of services.
    static float _timeToSavegameLeft;
};

// Every 10 s: raises the charges of the trailers, the museum and the sign that have built up.
class CampChargesService : public IService {
public:
    static constexpr int TICK_EVERY_SECONDS = 10;

    void Update() override;
    // A tick's work on the context's camp, game data and clock.
    void Charge(const Commands::CommandContext& context);
    // Whole charge periods since the timestamp, in single precision; without a clock given, up
    // to the game clock (AppContext::ServerTime).
    static int GetChargeCount(const DateTime& chargeTimestamp, int chargeTime);
    static int GetChargeCount(const DateTime& chargeTimestamp, int chargeTime, const DateTime& serverTime);

private:
    // A building whose level has a charge time of 0 or less is skipped; each is reported once.
    bool HasUsableChargeTime(const std::string& building, int chargeTime);
    std::set<std::string> _reportedChargeTimes;
};

// Every 10 s: credits the energy the placed spirits regenerated since the last credit.
class CampSpiritsChargeService : public IService {
public:
    void Update() override;
    // A tick's work on the context's camp and clock.
    void Charge(const Commands::CommandContext& context);
};

// On the first tick and then every 29 s: keeps one offer per available offer definition,
// replacing expired offers of repeating definitions. Reads the device's clock afresh.
class ShopService : public IService {
public:
    static constexpr int TICK_EVERY_SECONDS = 29;

    void Update() override;

private:
    void UpdateOffers(const Commands::CommandContext& context, const DateTime& serverTime);
    void GenerateOffer(const Commands::CommandContext& context, const DateTime& serverTime,
                       const Definition::Shop::OfferDefinition& offerDefinition);
    // Null when the type has no reward records (the offer is then not generated).
    const std::vector<Definition::MaterialPair>* GenerateReward(const Commands::CommandContext& context,
                                                                const std::string& rewardType);

    bool _isFirstFrame = true;
    std::set<std::string> _reportedRewardTypes;
};
