/*
 * Checks shop offers and the commands on them: expiry, price kind, buying, seen state, saved
 * records and the time at which the special-offer popup may return. Model tests that need a saved
 * state change sessions.ShopSession first, then call Start, and only then create offers, because
 * each offer is given the shop's events. Creating a temporary command object is the whole call.
 * The table of schedule cases bypasses the fixture and feeds a static function with plain times.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "gamestate/commands/shop/ShopCommands.h"
#include "tests/gamestate/models/camp/CampTestSupport.h"

namespace {
namespace ShopModelTests {

using namespace CampTest;
using namespace Commands::Shop;
using Purchased = SpecialOfferPopupClosedCommand::Purchased;

// Each record carries the same reward, 100 coins and 5 gems, whichever definition it names; the
// sums in the buying test rest on this. The bought count and the seen flag keep their defaults, 0
// and false.
std::shared_ptr<ShopOfferSession> OfferRecord(int definitionId, DateTime generated, DateTime expire) {
    auto session = std::make_shared<ShopOfferSession>();
    session->DefinitionId = definitionId;
    session->GeneratedAt = generated;
    session->ExpireAt = expire;
    session->Reward = std::vector<Definition::MaterialPair>{{COINS, 100}, {GEM, 5}};
    return session;
}

class ShopModelTest : public GameStateFixture {
protected:
    Model::Shop::ShopModel& Shop() { return *M().ShopModel; }
    // Builds a model on its own, without putting it in the shop's list; tests that need it listed
    // add it themselves. Definition 1 is a special offer for 50 gems, definition 2 is free and of
    // another category.
    std::shared_ptr<Model::Shop::ShopOfferModel> Offer(int definitionId, DateTime generated, DateTime expire) {
        return std::make_shared<Model::Shop::ShopOfferModel>(OfferRecord(definitionId, generated, expire),
                                                             AppContext::Definitions->GetOfferDefinition(definitionId),
                                                             Shop().Events);
    }
};

TEST_F(ShopModelTest, AnOfferIsStillValidAtItsExpiryAndExpiredOneTickLater) {
    Start();
    auto offer = Offer(1, At(10), At(11));
    EXPECT_FALSE(offer->IsExpired(At(11)));
    // One tick is the smallest step a DateTime can take, so the two checks together pin a strict
    // comparison: now must be later than the expiry.
    EXPECT_TRUE(offer->IsExpired(DateTime(At(11).Ticks + 1, DateTimeKind::Utc)));
}

TEST_F(ShopModelTest, OfferPriceKinds) {
    Start();
    EXPECT_FALSE(Offer(1, At(10), At(11))->IsForFree());
    EXPECT_TRUE(Offer(2, At(10), At(11))->IsForFree());
    // Free and paid by video are separate kinds, so a free offer must not report the latter.
    EXPECT_FALSE(Offer(2, At(10), At(11))->IsForVideoReward());
}

// Here before and after are the shop's next popup time around the add, and definitionId decides
// the category.
struct AddCase {
    const char* name;
    int definitionId;
    DateTime before;
    DateTime after;
};

class AddOffer : public ShopModelTest, public testing::WithParamInterface<AddCase> {};

TEST_P(AddOffer, ASpecialOfferAddedWhileThePopupTimeIsTheMaximumSetsItToNow) {
    const auto& c = GetParam();
    // The session has to hold the time before Start, since the model takes its popup time from
    // there.
    sessions.ShopSession->NextSpecialOfferPopupAt = c.before;
    Start();
    int added = 0;
    Shop().Events.OnOfferAdded.Add([&](const auto&) { ++added; });
    ShopAddOfferCommand(Offer(c.definitionId, At(10), At(11)));
    // In the first case the maximum gives way to At(10), the fixture's current time. At(8) is
    // already past but is not the maximum, so it stays; definition 2 is no special offer, so there
    // even the maximum stays.
    EXPECT_EQ(Shop().NextSpecialOfferPopupAt, c.after);
    // The event is raised once in each case, whether or not the popup time moved.
    EXPECT_EQ(added, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, AddOffer,
                         testing::Values(AddCase{"SpecialAtMaximum", 1, DateTime::MaxValue(), At(10)},
                                         AddCase{"SpecialAtOtherTime", 1, At(8), At(8)},
                                         AddCase{"OtherCategory", 2, DateTime::MaxValue(), DateTime::MaxValue()}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------
// When the special-offer popup may open again.

struct ScheduleCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and a valid gtest
    // name without spaces or punctuation.
    const char* name;
    Purchased purchased;
    DateTime generated;
    DateTime expire;
    DateTime now;
    int repeatMinutes;
    DateTime next;
};

class Schedule : public testing::TestWithParam<ScheduleCase> {};

// Without a purchase the candidate is the first point not yet passed of half the life, 90 % of it
// and the expiry; after a purchase it is the expiry. The result is the later of the candidate and
// now plus the wait. A life from 10:00 to 20:00 has the points 15:00, 19:00 and 20:00. At 11:00 a
// repeat of 60 minutes gives 12:00, so 15:00 wins; at 12:00 a repeat of 240 gives 16:00, which
// beats 15:00.
TEST_P(Schedule, NextPopupTime) {
    const auto& c = GetParam();
    ShopOfferSession offer;
    offer.GeneratedAt = c.generated;
    offer.ExpireAt = c.expire;
    // The last argument is the wait after a purchase, fixed at 30 minutes: closing at 11:00 gives
    // 11:30, which beats an expiry at 11:10 but not one at 20:00.
    EXPECT_EQ(SpecialOfferPopupClosedCommand::NextPopupTime(offer, c.purchased, c.now, c.repeatMinutes, 30), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Schedule,
    testing::Values(ScheduleCase{"HalfLife", Purchased::No, At(10), At(20), At(11), 60, At(15)},
                    ScheduleCase{"NinetyPercent", Purchased::No, At(10), At(20), At(16), 60, At(19)},
                    ScheduleCase{"AfterExpiryRepeat", Purchased::No, At(10), At(20), At(19, 30), 60, At(20, 30)},
                    ScheduleCase{"LongRepeat", Purchased::No, At(10), At(20), At(12), 240, At(16)},
                    ScheduleCase{"PurchasedWaitsForExpiry", Purchased::Yes, At(10), At(20), At(11), 60, At(20)},
                    ScheduleCase{"PurchasedAfterPurchaseMinutes", Purchased::Yes, At(10), At(11, 10), At(11), 60,
                                 At(11, 30)}),
    [](const auto& info) { return info.param.name; });

TEST(ScheduleEdges, AnOfferWithoutEndComesBackThousandsOfYearsLaterWithoutOverflow) {
    ShopOfferSession offer;
    offer.GeneratedAt = At(10);
    offer.ExpireAt = DateTime::MaxValue();
    const DateTime next = SpecialOfferPopupClosedCommand::NextPopupTime(offer, Purchased::No, At(11), 60, 30);
    const std::int64_t life = DateTime::MaxTicks - At(10).Ticks;
    // Half of the life is added to the generation time, not to now.
    EXPECT_EQ(next.Ticks, At(10).Ticks + life / 2);
    EXPECT_GT(next.Ticks, At(11).Ticks) << "no wrap-around into the past";
    // Past its half-life: the 90 % point, still inside the date range.
    const DateTime late = DateTime(At(10).Ticks + life / 2 + 1, DateTimeKind::Utc);
    // One tick past the middle is enough to move on to the next point.
    const DateTime p90 = SpecialOfferPopupClosedCommand::NextPopupTime(offer, Purchased::No, late, 60, 30);
    // Splitting life into hundreds and a remainder keeps the products within 64 bits, where life *
    // 90 would overflow. The result is the same as rounding the exact value down: a life of 250
    // ticks gives 2 * 90 + 50 * 90 / 100 = 225.
    EXPECT_EQ(p90.Ticks, At(10).Ticks + life / 100 * 90 + life % 100 * 90 / 100);
    EXPECT_LE(p90.Ticks, DateTime::MaxTicks);
    // A huge repeat setting stops at the last date rather than wrapping.
    const DateTime far = SpecialOfferPopupClosedCommand::NextPopupTime(offer, Purchased::Yes, At(11),
                                                                       60, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(far, DateTime::MaxValue());
}

TEST_F(ShopModelTest, ClosingThePopupReadsTheSettingsAndRefusesOtherAnswers) {
    Start({{"special_offer_popup_repeat_minutes", "oops"}});
    auto offer = Offer(1, At(10), At(20));
    SetNow(At(16));
    SpecialOfferPopupClosedCommand(*offer, Purchased::No);
    // With -1 minute the repeat gives 15:59, earlier than the 90 % point at 19:00, so the latter
    // wins.
    EXPECT_EQ(Shop().NextSpecialOfferPopupAt, At(19)) << "a setting that is not a whole number counts as -1 minute";
    SetNow(At(19, 30));
    SpecialOfferPopupClosedCommand(*offer, Purchased::No);
    // 19:30 is past the 90 % point and the repeat gives 19:29, so the expiry is the later time.
    EXPECT_EQ(Shop().NextSpecialOfferPopupAt, At(20));
    // The value 2 is neither No nor Yes, and the command throws rather than treating it as one of
    // them.
    EXPECT_THROW(SpecialOfferPopupClosedCommand(*offer, static_cast<Purchased>(2)), std::out_of_range);
}

// ---------------------------------------------------------------------------------------
// Buying, seen state, time shift, saved offers

TEST_F(ShopModelTest, BuyingAFreeOfferTwiceAddsTheRewardTwice) {
    Start();
    auto offer = Offer(2, At(10), DateTime::MaxValue());
    // Braces are needed: with parentheses the line would be read as the declaration of a pointer
    // named offer, not as running the command.
    ShopBuyCommand{*offer};
    ShopBuyCommand{*offer};
    EXPECT_EQ(offer->Session->BoughtCount, 2);
    EXPECT_TRUE(offer->IsSoldOut());
    EXPECT_EQ(Amount(COINS), 200.0);
    auto paid = Offer(1, At(10), At(11));
    // The two free offers have left 10 gems, too few for this price, so the purchase is refused.
    ShopBuyCommand{*paid};
    EXPECT_EQ(paid->Session->BoughtCount, 0) << "50 gems are missing";
    Give(GEM, 50);
    ShopBuyCommand{*paid};
    EXPECT_EQ(Amount(GEM), 15.0) << "5 from each free offer, 50 paid, 5 back";
    // The refused purchase is logged as well, which makes four lines: two free, one refused, one
    // paid.
    EXPECT_EQ(log.Count("DEBUG - COMMAND - ShopBuyCommand", false), 4);
}

TEST_F(ShopModelTest, SeenOffersClearTheBadgeAndFirstOfCategoryFollowsTheListOrder) {
    Start();
    Shop().AddOffer(Offer(2, At(10), At(11)));
    Shop().AddOffer(Offer(1, At(10), At(11)));
    EXPECT_TRUE(Shop().HasNotSeenOffer());
    int changed = 0;
    Shop().Events.OnOfferChanged.Add([&](const auto&) { ++changed; });
    for (const auto& offer : Shop().Offers) ShopMarkOfferSeenCommand{*offer};
    // The loop raised two changes, one for each offer; this repeat on an offer already seen raises
    // the third.
    ShopMarkOfferSeenCommand{*Shop().Offers[0]};
    EXPECT_FALSE(Shop().HasNotSeenOffer());
    EXPECT_EQ(changed, 3) << "raised also when seen before";
    // Definition 1 was added second, so the lookup must search by category rather than return the
    // first entry.
    EXPECT_EQ(Shop().GetFirstOfferByCategory(1)->Definition->Id, 1);
    EXPECT_EQ(Shop().GetFirstOfferByCategory(7), nullptr);
}

TEST_F(ShopModelTest, DebugTimeShiftKeepsAMinimumPopupTimeAndClampsAtTheFirstDate) {
    // Generated only ten seconds after the first date, so a shift of one hour would take it below
    // the minimum.
    sessions.ShopSession->Offers.push_back(OfferRecord(1, DateTime(10 * kSecond, DateTimeKind::Utc), At(11)));
    Start();
    // Time moves forward by moving the stored times back: 3600 seconds turn the expiry of 11:00
    // into 10:00.
    Shop().MoveTimeForward(3600);
    EXPECT_EQ(Shop().NextSpecialOfferPopupAt, DateTime::MinValue());
    EXPECT_EQ(Shop().Offers[0]->Session->ExpireAt, At(10));
    EXPECT_EQ(Shop().Offers[0]->Session->GeneratedAt, DateTime::MinValue());
    EXPECT_TRUE(log.ErrorMentions("offer times clamped"));
    Shop().NextSpecialOfferPopupAt = At(12);
    // Without this the clamp message of the first shift would still be found by the last check.
    log.Clear();
    Shop().MoveTimeForward(60);
    EXPECT_EQ(Shop().NextSpecialOfferPopupAt, At(11, 59));
    EXPECT_FALSE(log.ErrorMentions("clamped")) << "a time already at the first date lost nothing";
}

TEST_F(ShopModelTest, ExportSharesTheOfferRecordsAndDropsSavedOffersWithoutDefinition) {
    auto known = OfferRecord(1, At(10), At(11));
    // Three saved entries: an id without a definition, a good one and a null. Only the good one
    // becomes a model, and the null must be skipped without being dereferenced.
    sessions.ShopSession->Offers = {OfferRecord(99, At(10), At(11)), known, nullptr};
    Start();
    ASSERT_EQ(Shop().Offers.size(), 1u);
    EXPECT_TRUE(log.ErrorMentions("saved offer 99 has no offer definition"));
    auto record = Shop().Export();
    ASSERT_EQ(record->Offers.size(), 1u);
    // Compares shared pointers, so a copy with equal contents would fail.
    EXPECT_EQ(record->Offers[0], known) << "the same object";
    // Pins the whole text, including the capitalised False and the rewards in list order with
    // nothing between them.
    EXPECT_EQ(Shop().Offers[0]->ToString(),
              "ShopOfferSession: DefinitionId=1, GeneratedAt=" + At(10).ToIsoString() + ", ExpireAt=" +
                  At(11).ToIsoString() + ", BoughtCount=0, Seen=False, Reward=(Id=100,Amount=100)(Id=2,Amount=5)");
}

}  // namespace ShopModelTests
}  // namespace
