// The camp, shop, map, quest and daily-puzzle commands work on the context they are given:
// its models, its game data and its clock, never the application object's.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/commands/dailypuzzle/DailyPuzzleSeenCommand.h"
#include "gamestate/commands/map/MapCommands.h"
#include "gamestate/commands/quest/QuestCommands.h"
#include "gamestate/commands/shop/ShopCommands.h"
#include "gamestate/models/quests/QuestsModel.h"
#include "gamestate/services/GameServices.h"
#include "tests/gamestate/models/camp/CampTestSupport.h"
#include "frame/services/ServiceTable.h"

namespace {
namespace CommandContexts {

using namespace CampTest;

using Model::Quests::PuzzleChallangeSeenData;
using Model::Quests::QuestSeenData;

// The fixture supplies the application object's state. Tests that need a second, separate state
// build their own sessions, definitions and models beside it.
class CommandContextTest : public GameStateFixture {};

TEST_F(CommandContextTest, CommandsChangeTheModelsOfTheContextTheyAreGivenWithItsClockAndGameData) {
    // The application object's: a full museum, the clock at 10:00, 30 minutes after a purchase.
    sessions.CampSession->Museum.ChargeCount = 3;
    Start();
    // Kept for the comparison at the end, where the context's chapter has become 2 and this one
    // must not have moved.
    const int chapter = M().QuestsModel->Chapter;
    // The context's: the same museum, its own clock and 600 minutes after a purchase.
    Sessions ownSessions;
    ownSessions.CampSession->Museum.ChargeCount = 3;
    ownSessions.CampSession->Museum.ChargeTimestamp = At(10);
    // Starts at the far end of the date range, so that adding the offer visibly pulls the time
    // forward to the context's 15:00.
    ownSessions.ShopSession->NextSpecialOfferPopupAt = DateTime::MaxValue();
    auto ownDefinitions = MakeDefinitions({{"special_offer_popup_show_after_purchase_minutes", "600"}});
    Models own(ownSessions, ownDefinitions);
    // The context holds 15:00 while the application's clock stands at 10:00, so a command that
    // read the wrong clock would write a time five hours off.
    const Commands::CommandContext context{own, *ownDefinitions, Service<Commands::Level::ILevelCommandNeighbours>(),
                                           At(15)};

    Commands::Camp::CampChargeMuseumCommand(context, 0, nullptr);
    // The braces matter: with parentheses around a lone name, C++ would read the statement as the
    // declaration of a variable called context and run no command.
    Commands::Camp::CampVisitedCommand{context};
    Commands::Map::MapVisitedCommand{context};
    Commands::Quest::QuestSeenCommand(context, 7, QuestSeenData::State::Visited);
    Commands::Quest::UnlockChapterCommand(context, 2);
    Commands::DailyPuzzle::DailyPuzzleSeenCommand(context, 4, PuzzleChallangeSeenData::State::SeenReady);
    // The offer is tied to the context's own definitions and shop events, so nothing it looks up
    // or raises goes through the application object.
    auto offer = std::make_shared<Model::Shop::ShopOfferModel>(
        std::make_shared<ShopOfferSession>(ShopOfferSession{1, At(10), At(20), {}, 0, false}),
        ownDefinitions->GetOfferDefinition(1), own.ShopModel->Events);
    Commands::Shop::ShopAddOfferCommand(context, offer);
    // Has to be checked before the popup is closed, because closing it after a purchase overwrites
    // the same field.
    EXPECT_EQ(own.ShopModel->NextSpecialOfferPopupAt, At(15)) << "a special offer: the popup may open now";
    Commands::Shop::SpecialOfferPopupClosedCommand(context, *offer,
                                                   Commands::Shop::SpecialOfferPopupClosedCommand::Purchased::Yes);

    auto& player = *own.PlayerModel;
    // The three stored charges were turned into 30 coins, and the timestamp moved from 10:00 to
    // the context's 15:00.
    EXPECT_EQ(own.CampModel->Museum->ChargeCount, 0);
    EXPECT_EQ(own.CampModel->Museum->ChargeTimestamp, At(15));
    EXPECT_EQ(player.GetMaterialCountInInventory(COINS), 30.0);
    EXPECT_TRUE(player.HasHappenedEvent(HappenedEventId::CAMP_CHANGE_SEEN));
    EXPECT_TRUE(player.HasHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN));
    EXPECT_TRUE(player.HasHappenedEvent(HappenedEventId::MAP_CHAPTER_2_UNLOCKED));
    EXPECT_TRUE(player.IsQuestSeen(7, QuestSeenData::State::Visited));
    EXPECT_EQ(own.QuestsModel->Chapter, 2);
    EXPECT_EQ(player.GetDailyPuzzleSeenState(4), PuzzleChallangeSeenData::State::SeenReady);
    EXPECT_EQ(own.ShopModel->Offers.size(), 1u);
    // 600 minutes are 36,000 seconds, which takes 15:00 past midnight to 01:00. With the
    // application's setting of 30 minutes the result would be 15:30.
    const DateTime tenHoursLater(At(15).Ticks + 600 * 60 * DateTime::TicksPerSecond, DateTimeKind::Utc);
    EXPECT_EQ(own.ShopModel->NextSpecialOfferPopupAt, tenHoursLater) << "the context's clock and setting";

    // This museum also began with 3 charges, so a command that reached it by mistake would have
    // emptied it and paid coins here.
    EXPECT_EQ(Camp().Museum->ChargeCount, 3) << "the application object's models are untouched";
    EXPECT_EQ(Amount(COINS), 0.0);
    EXPECT_FALSE(Player().HasHappenedEvent(HappenedEventId::CAMP_CHANGE_SEEN));
    EXPECT_FALSE(Player().HasHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN));
    EXPECT_FALSE(Player().IsQuestSeen(7, QuestSeenData::State::Visited));
    EXPECT_EQ(M().QuestsModel->Chapter, chapter);
    EXPECT_TRUE(M().ShopModel->Offers.empty());
}

TEST_F(CommandContextTest, AServiceTickWorksOnTheContextItIsGiven) {
    Start();
    Sessions ownSessions;
    ownSessions.CampSession->Museum.ChargeTimestamp = At(10);
    auto ownDefinitions = MakeDefinitions();
    Models own(ownSessions, ownDefinitions);
    // Five minutes on the context's clock: three charges of 100 s, the museum's most.
    const Commands::CommandContext context{own, *ownDefinitions, Service<Commands::Level::ILevelCommandNeighbours>(),
                                           At(10, 5)};

    // By the application's clock of 10:00 no time would have passed since the timestamp and no
    // charge would be added, so the count of 3 also proves which clock was used.
    CampChargesService().Charge(context);

    EXPECT_EQ(own.CampModel->Museum->ChargeCount, 3);
    EXPECT_EQ(Camp().Museum->ChargeCount, 0) << "the application object's camp is untouched";
}

TEST_F(CommandContextTest, TheGamesContextIsTheApplicationObjectsStateWithTheInstalledLevelNeighbours) {
    Start();
    Commands::Level::OutsideLevelNeighbours level;
    {
        // Installed for the inner block alone; the object it points to is declared outside and
        // outlives it.
        ScopedService<Commands::Level::ILevelCommandNeighbours> installed(&level);
        const auto context = Commands::CommandContext::Current();
        // Addresses are compared, not values: the context must refer to the application's own
        // models and definitions, as commands change them in place.
        EXPECT_EQ(&context.models, AppContext::Models.get());
        EXPECT_EQ(&context.definitions, AppContext::Definitions.get());
        EXPECT_EQ(&context.levelNeighbours, &level);
        EXPECT_EQ(context.serverTime, At(10));
    }
    // With no neighbours installed the context falls back to the null service, so its reference
    // still has an object to refer to.
    ScopedService<Commands::Level::ILevelCommandNeighbours> none(nullptr);
    EXPECT_EQ(&Commands::CommandContext::Current().levelNeighbours,
              &Commands::Level::ILevelCommandNeighbours::NullService());
    // Comes last, since Current needs the models and reports their absence with an exception.
    AppContext::Models.reset();
    EXPECT_THROW(Commands::CommandContext::Current(), std::logic_error) << "before start-up";
}

}  // namespace CommandContexts
}  // namespace
