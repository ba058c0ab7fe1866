// The shop on a loaded level: its rows and titles built from the shop model's offers, the
// free-before-video rule, the cards' states and expiry, each kind of purchase (reported only
// when it happened), the special-offer popup's close and the out-of-energy popup.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <chrono>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actors/ActorsUi.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/services/ServiceTable.h"
#include "frame/services/ads/IAdManager.h"
#include "gamestate/commands/GameUi.h"
#include "gamestate/commands/shop/ShopCommands.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/TriggerManagers.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Components/StateMachineComponent.h"
#include "ui/Popups/Dialogs/ClaimItemPopup.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Shop/OutOfEnergyPopup.h"
#include "ui/Popups/Shop/ShopCategoryTitleBehaviour.h"
#include "ui/Popups/Shop/ShopOfferBadgeBehaviour.h"
#include "ui/Popups/Shop/ShopOfferBehaviour.h"
#include "ui/Popups/Shop/ShopOfferGraphicsBehaviour.h"
#include "ui/Popups/Shop/ShopPopupBehaviour.h"
#include "ui/Popups/Shop/SpecialOfferPopup.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"
#include "ui/Widgets/SharedComponents/ResourceTextPanelBehaviour.h"
#include "ui/Widgets/SharedComponents/TimerBehaviour.h"

namespace {
namespace shop {

using namespace UI::Popups::Shop;
using Definition::MaterialPair;
using Model::Shop::ShopOfferModel;

// FREE and VIDEO serve as price ids alone: the purchase test neither stocks nor counts them, while
// the other four are materials in the player's inventory.
constexpr int COINS = 100, GEMS = 2, WAX = 200, ENERGY = 3, FREE = 8, VIDEO = 9;

// A rewarded-video service whose videos end when the test says.
class FakeAds : public IAdManager {
public:
    bool available = true;
    int shown = 0;
    std::string placement;
    // The two callbacks are kept and not run, so a video stays "running" until a test calls one of
    // them. That leaves time to check the card in between.
    std::function<void()> rewarded;
    std::function<void(const std::string&)> failed;
    void Init() override {}
    bool IsRewardedVideoAvailable() const override { return available; }
    void ShowRewardedVideo(const std::string& p, std::function<void()> onRewarded,
                           std::function<void(const std::string&)> onFailed) override {
        // Counted so that a test can tell one request from none or two for a single tap.
        ++shown;
        placement = p;
        rewarded = std::move(onRewarded);
        failed = std::move(onFailed);
    }
    void OnPauseChanged(bool) override {}
    void Dispose() override {}
};

// What a test wants of an offer. The defaults give a small card in category 1 that sells 5 gems
// for 10 coins, with no purchase limit, no expiry and no badge, so a test names just the fields it
// is about.
struct OfferSpec {
    int id = 1000;
    int category = 1;
    std::string element = "OfferSmall";
    std::vector<MaterialPair> price{{COINS, 10}};
    int purchasable = 0;
    int bought = 0;
    // In seconds; 0 makes an offer that does not run out.
    int duration = 0;
    std::vector<MaterialPair> reward{{GEMS, 5}};
    std::string graphics = "1";
    std::string customSprite = "";
    std::string badge = "";
};

class ShopTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // The source reads `now` again at each call, so a test moves the clock by changing that
        // field. It is set before the level is played, so the level already starts on the test's
        // time.
        Engine::Clock::SetSource([this] { return now; });
        PlayFirstLevel();
        // A fatal failure inside a helper returns from that helper alone, so it has to be asked
        // for here before going on.
        if (HasFatalFailure()) return;
        _savedAds = AppContext::AdManager;
        // Without an ad manager a video offer pays out at once. Tests that need a running video
        // put a FakeAds here themselves.
        AppContext::AdManager = nullptr;
    }
    void TearDown() override {
        // Put back before the base class tears down, so the game is shut down with the manager it
        // was set up with and not with a test's FakeAds, which is a local of the test body.
        AppContext::AdManager = _savedAds;
        GameFlowTest::TearDown();
        // The source holds `this`, so it must be gone before the fixture is destroyed. It goes
        // after the base tear-down, which may still ask for the time.
        Engine::Clock::SetSource({});
    }

    static Models& M() { return *AppContext::Models; }
    static DateTime Now() { return AppContext::ServerTime; }
    static double Count(int id) { return M().PlayerModel->GetMaterialCountInInventory(id); }
    static void SetCount(int id, double amount) {
        // The inventory is changed by a difference, which may be negative: going from 50 to 39
        // adds -11.
        M().PlayerModel->AddMaterialToInventory(id, static_cast<float>(amount - Count(id)), true, true);
    }

    // An offer of a definition made here, expiring `duration` seconds after the current server time.
    std::shared_ptr<ShopOfferModel> Offer(const OfferSpec& s) {
        // Ids and amounts go into two lists with the same order, joined by semicolons: a price of
        // 40 coins and 5 gems becomes "100;2" and "40;5".
        std::ostringstream ids, amounts;
        for (std::size_t i = 0; i < s.price.size(); ++i) {
            ids << (i ? ";" : "") << s.price[i].Id;
            amounts << (i ? ";" : "") << s.price[i].Amount;
        }
        std::ostringstream xml;
        // The texts go into the attributes unescaped, so an OfferSpec must not contain quotes,
        // ampersands or angle brackets.
        xml << "<offer id=\"" << s.id << "\" category_id=\"" << s.category << "\" shop_element=\"" << s.element
            << "\" title_loca=\"Offer " << s.id << "\" custom_sprite=\"" << s.customSprite
            << "\" background_sprite=\"\" badge_color=\"#FF8800\" badge_loca=\"" << s.badge << "\" graphics_ids=\"" << s.graphics
            << "\" price_ids=\"" << ids.str() << "\" price_amounts=\"" << amounts.str()
            << "\" offer_reward_type=\"t\" available_from=\"2024-01-01 00:00:00\" repeat_period=\"0\" duration=\"" << s.duration
            << "\" purchasable_count=\"" << s.purchasable << "\"/>";
        // The document has to outlive the nodes read from it, so the fixture keeps it. A deque
        // does not move its elements when it grows at the end, so references to earlier documents
        // and definitions stay valid however many offers a test makes.
        auto& doc = _documents.emplace_back();
        EXPECT_TRUE(doc.load_string(xml.str().c_str()));
        const auto& definition = _definitions.emplace_back(doc.first_child());
        // The session is filled by hand, not drawn by the game, so the reward, the purchases so
        // far and the expiry are exactly what the test asked for.
        auto session = std::make_shared<ShopOfferSession>();
        session->DefinitionId = s.id;
        session->GeneratedAt = Now();
        // A tick is 100 ns, so a duration of 60 adds 600,000,000 ticks to the current server time.
        // The kind is carried over from that time.
        session->ExpireAt = s.duration > 0 ? DateTime{Now().Ticks + s.duration * DateTime::TicksPerSecond, Now().Kind}
                                           : DateTime::MaxValue();
        session->Reward = s.reward;
        session->BoughtCount = s.bought;
        return std::make_shared<ShopOfferModel>(session, definition, M().ShopModel->Events);
    }
    void UseOffers(const std::vector<OfferSpec>& specs) {
        // Replaces the packaged offers and keeps the given order, so a test can hand the shop an
        // unsorted list. Raw offer pointers taken from the list earlier should not be used after
        // this.
        M().ShopModel->Offers.clear();
        for (const auto& s : specs) M().ShopModel->Offers.push_back(Offer(s));
    }
    // A fresh shop copy; `beforeInit` may adjust its templates first.
    ShopPopupBehaviour* OpenShop(int category = 1, const std::function<void(ShopPopupBehaviour&)>& beforeInit = {}) {
        auto* shop = UI::Popups::PopupManager::GetPopup<ShopPopupBehaviour>();
        if (shop == nullptr) return nullptr;
        // Runs between getting the popup and Init, because Init builds the rows from the
        // templates: a capacity changed later would not show in the layout.
        if (beforeInit) beforeInit(*shop);
        auto config = std::make_shared<ShopPopupConfig>();
        config->DefaultCategoryId = category;
        shop->Init(config);
        return shop;
    }
    // "T<category>" per title row, the offer ids of each offers row, " | " between rows.
    static std::string Layout(const ShopPopupBehaviour& shop) {
        // Walks the content's children in their order on screen. A title row for category 1
        // followed by a row with offers 3 and 5 gives "T1 | 3 5". Children of a row that are not
        // offer cards are passed over.
        std::string out;
        for (Engine::Transform* row : shop.ContentRoot->transform()->Children()) {
            if (!out.empty()) out += " | ";
            if (auto* title = row->gameObject()->GetComponentInChildren<ShopCategoryTitleBehaviour>()) {
                out += "T" + std::to_string(title->DefinitionId());
                continue;
            }
            std::string cards;
            for (Engine::Transform* card : row->Children())
                if (auto* offer = card->gameObject()->GetComponent<ShopOfferBehaviour>())
                    cards += (cards.empty() ? "" : " ") + std::to_string(offer->Offer()->Definition->Id);
            out += cards;
        }
        return out;
    }
    // Null when the offer has no card, as for a video hidden behind a free offer. A purchase may
    // rebuild the cards, so look a card up again after one and do not keep the old pointer.
    static ShopOfferBehaviour* Card(const ShopPopupBehaviour& shop, int id) {
        for (const auto& card : shop.Offers())
            if (card && card->Offer()->Definition->Id == id) return card.Get();
        return nullptr;
    }
    template <class T>
    static T* OpenOne() {
        // A closed popup can still exist for some frames while it hides, so finding an object of
        // the type is not enough: it must also be open.
        for (T* popup : Engine::SceneManager::FindObjectsOfType<T>())
            if (popup->IsOpen()) return popup;
        return nullptr;
    }
    template <class T>
    static int OpenCount() {
        // Counts open popups, so a test can also state that there are none.
        int n = 0;
        for (T* popup : Engine::SceneManager::FindObjectsOfType<T>())
            if (popup->IsOpen()) ++n;
        return n;
    }
    static void CloseAll() {
        // The in-game screen is found by this search too. It is left open because the following
        // cases still run on the level beneath the popups.
        for (auto* p : Engine::SceneManager::FindObjectsOfType<UI::Popups::PopupBase>())
            if (p->IsOpen() && p != UI::Screens::IngameScreen::Opened()) p->ClosePopup();
    }
    // The state's name tells which face the button has: the tests meet "Free", "Material", "Text"
    // and, on the energy popup, "VideoReward".
    static std::string ButtonState(const ShopOfferBehaviour& card) { return card.BuyButton->StateMachine->GetState(); }
    static bool ButtonEnabled(const ShopOfferBehaviour& card) { return card.BuyButton->Button->interactable; }
    static std::string ButtonText(const ShopOfferBehaviour& card) { return card.BuyButton->TextInfo->text; }
    void Advance(std::chrono::nanoseconds by) {
        now += std::chrono::duration_cast<Engine::UtcTimePoint::duration>(by);
        Step();
    }
    // Adding a half rounds to the nearest frame, so a quotient such as 14.9999 gives 15 frames and
    // is not cut to 14.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Engine::Runtime::FixedDelta() + 0.5f)); }

    // A fixed start, so results do not depend on the day the tests are run.
    Engine::UtcTimePoint now = Engine::UtcTimePoint{} + std::chrono::hours(24 * 365 * 57);

private:
    // Declared before the definitions and therefore destroyed after them, since the definitions
    // are built from these documents' nodes.
    std::deque<pugi::xml_document> _documents;
    std::deque<Definition::Shop::OfferDefinition> _definitions;
    IAdManager* _savedAds = nullptr;
};

TEST_F(ShopTest, OffersAreSortedByCategoryAndIdUnderTitlesInRowsOfTheirTemplatesCapacity) {
    struct Case {
        const char* name;
        std::vector<OfferSpec> offers;
        std::string layout;
    };
    // In this shop small and big cards fill rows of 2, wide ones rows of 1.
    auto small = [](int id, int category) { return OfferSpec{.id = id, .category = category}; };
    auto other = [](int id, int category, const char* element) { return OfferSpec{.id = id, .category = category, .element = element}; };
    // The first case traced: 7, 5, 3 are sorted to 3, 5 in category 1 and 7 in category 2. The
    // first two fill one row of two, and 7 comes under its own title. In the wide case the change
    // from capacity 2 to 1 and back starts a row both times, although the small rows still have
    // room.
    const std::vector<Case> cases{
        {"sorted by category then id", {small(7, 2), small(5, 1), small(3, 1)}, "T1 | 3 5 | T2 | 7"},
        {"a part row ends at the next title, same template or not", {small(1, 1), small(2, 2), small(3, 2)}, "T1 | 1 | T2 | 2 3"},
        {"three cards of two per row", {small(1, 1), small(2, 1), small(3, 1)}, "T1 | 1 2 | 3"},
        {"another capacity starts a row", {small(1, 1), other(2, 1, "OfferWide"), small(3, 1)}, "T1 | 1 | 2 | 3"},
        {"another template of the same capacity joins", {small(1, 1), other(2, 1, "OfferBig")}, "T1 | 1 2"},
        {"an unknown layout kind is left out", {other(1, 1, "OfferHuge"), small(2, 1)}, "T1 | 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseOffers(c.offers);
        // The fixture's list goes on growing, so it is emptied to count this case's errors alone.
        errors.clear();
        auto* shop = OpenShop(1, [](ShopPopupBehaviour& s) {
            // Just the small template is changed. The cases rely on the capacities the big and
            // wide templates already have.
            for (const auto& t : s.ShopOfferTemplates)
                if (t->ShopElement == "OfferSmall") t->CountPerRow = 2;
        });
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(Layout(*shop), c.layout);
        // This includes the offer of an unknown kind, which gets no card: being marked seen does
        // not depend on being shown.
        for (const auto& offer : M().ShopModel->Offers) EXPECT_TRUE(offer->IsSeen()) << "every offer is marked seen";
        EXPECT_FALSE(M().ShopModel->HasNotSeenOffer());
        // The case is recognised by the start of its name, so renaming it would send it to the
        // branch that expects no errors.
        if (std::string(c.name).starts_with("an unknown")) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors.front(), "Invalid ShopElement 'OfferHuge' in offer id 1");
        } else {
            // The streamed message is evaluated only when the check fails, and then the list has a
            // first element.
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
        shop->ClosePopup();
        Step();
    }
    // The list itself is left sorted for the special-offer lookup.
    UseOffers({small(9, 1), small(4, 1)});
    OpenShop()->ClosePopup();
    // Offer 9 was put in first. Opening the shop sorted the model's own list, so the lookup now
    // meets 4 before 9.
    EXPECT_EQ(M().ShopModel->GetFirstOfferByCategory(1)->Definition->Id, 4);
}

TEST_F(ShopTest, AFreeOfferHidesTheVideoOffersAfterItUntilItIsTakenAndSoldOut) {
    // Starting from none, the count after the purchase is exactly the default reward of 5.
    SetCount(GEMS, 0);
    const OfferSpec video1{.id = 1, .category = 2, .price = {{VIDEO, 0}}};
    // One purchase is the limit, so taking this offer once also sells it out, which is what brings
    // the hidden video back.
    const OfferSpec free2{.id = 2, .category = 3, .price = {{FREE, 0}}, .purchasable = 1};
    const OfferSpec video3{.id = 3, .category = 4, .price = {{VIDEO, 0}}};
    // Bought once out of one. A sold-out paid offer keeps its place in the shop, unlike the free
    // one further down.
    const OfferSpec paidSoldOut{.id = 4, .category = 5, .purchasable = 1, .bought = 1};
    UseOffers({video1, free2, video3, paidSoldOut});
    auto* shop = OpenShop();
    // The video of category 4 sorts behind the free offer and is left out together with its title,
    // so there is no T4.
    EXPECT_EQ(Layout(*shop), "T2 | 1 | T3 | 2 | T5 | 4") << "the video before the free offer stays";
    ShopOfferBehaviour* sold = Card(*shop, 4);
    // The sold-out mark takes the place of the buy button.
    EXPECT_TRUE(sold->SoldOutObject->activeSelf());
    EXPECT_FALSE(sold->BuyButton->gameObject()->activeSelf());

    ShopOfferBehaviour* free = Card(*shop, 2);
    EXPECT_EQ(ButtonState(*free), "Free");
    // The purchase, the rebuilding of the rows and the reward popup all happen inside this click:
    // no frame is stepped before the checks below.
    free->BuyButton->Button->Click();
    EXPECT_EQ(Count(GEMS), 5);
    EXPECT_EQ(Layout(*shop), "T2 | 1 | T4 | 3 | T5 | 4") << "rebuilt: the taken free offer goes, the video behind it comes";
    auto* reward = OpenOne<UI::Popups::WarningPopup::WarningPopup>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->TitleText->text, "Reward");
    EXPECT_EQ(reward->MainText->text, "Payments successful!");
    reward->ClosePopup();

    // Closed, the shop no longer follows the model.
    shop->ClosePopup();
    Step();
    // A listener left behind by the closed shop would be called by this.
    M().ShopModel->AddOffer(Offer({.id = 5}));
    EXPECT_EQ(OpenCount<ShopPopupBehaviour>(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShopTest, ACardShowsOnePicturePerRewardWithAGraphicsRecordPlusSignsBetweenItsBadgeAndItsTimer) {
    UseOffers({{.id = 1, .duration = 3600, .reward = {{GEMS, 5}, {ENERGY, 7}, {COINS, 9}}, .graphics = "1;2", .customSprite = "offer_owl",
                .badge = "NEW"},
               {.id = 2}});
    auto* shop = OpenShop();
    ShopOfferBehaviour* card = Card(*shop, 1);
    ASSERT_NE(card, nullptr);
    // A picture is noted by its amount text and anything else by its object's name, so one list
    // shows both the order and the kind of the children.
    std::vector<std::string> content;
    for (Engine::Transform* child : card->Content->transform()->Children()) {
        auto* graphics = child->gameObject()->GetComponent<ShopOfferGraphicsBehaviour>();
        content.push_back(graphics ? graphics->AmountText->text : child->gameObject()->name());
    }
    // Three rewards but two graphics ids: the third reward, 9 coins, gets neither a picture nor a
    // plus sign. The custom sprite comes first and has no plus after it.
    EXPECT_EQ(content, (std::vector<std::string>{"CustomSprite", "x5", "Plus", "x7"}));
    EXPECT_EQ(card->TitleText->text, "Offer 1");
    EXPECT_TRUE(card->Badge->BackgroundImage->gameObject()->activeSelf());
    EXPECT_EQ(card->Badge->BadgeText->text, "NEW");
    EXPECT_TRUE(card->RemainingTime->gameObject()->activeSelf());
    // 3600 seconds in full: the test's clock has not moved since the offer was made.
    EXPECT_EQ(card->RemainingTime->TimerText->text, "1h 0m");

    ShopOfferBehaviour* plain = Card(*shop, 2);
    EXPECT_FALSE(plain->Badge->BackgroundImage->gameObject()->activeSelf()) << "no badge text, no badge";
    EXPECT_FALSE(plain->RemainingTime->gameObject()->activeSelf()) << "no duration, no timer";
    EXPECT_FALSE(plain->BackgroundImage->gameObject()->activeSelf()) << "no background picture";
}

TEST_F(ShopTest, AnOfferIsStillOnSaleAtItsExactExpiryAndExpiredOneTickLater) {
    // More than the price of 10, so a disabled button can come from the expiry alone and not from
    // missing coins.
    SetCount(COINS, 100);
    struct Case {
        std::chrono::nanoseconds afterExpiry;
        bool expired;
    };
    // 100 ns is one tick, the smallest step the server time can take past the expiry. Together
    // with the case of zero it pins the exact boundary.
    for (const Case& c : {Case{-std::chrono::seconds(1), false}, Case{std::chrono::nanoseconds(0), false},
                          Case{std::chrono::nanoseconds(100), true}, Case{std::chrono::seconds(1), true}}) {
        SCOPED_TRACE(c.afterExpiry.count());
        // A fresh offer for each round, lasting 60 seconds from wherever the clock stands after
        // the rounds before.
        UseOffers({{.id = 1, .duration = 60}});
        auto* shop = OpenShop();
        ShopOfferBehaviour* card = Card(*shop, 1);
        const DateTime expireAt = card->Offer()->Session->ExpireAt;
        // The clock moves to the instant; the card's timer sees it on the next frame.
        now += std::chrono::duration_cast<Engine::UtcTimePoint::duration>(std::chrono::seconds(60) + c.afterExpiry);
        lines.clear();
        Step(2);
        // Checks the setup before the result: the server time must stand exactly at the wanted
        // distance. Nanoseconds are divided by 100 to get ticks, so one second is 10,000,000.
        ASSERT_EQ(Now().Ticks - expireAt.Ticks, c.afterExpiry.count() / 100);
        EXPECT_EQ(ButtonState(*card), c.expired ? "Text" : "Material");
        EXPECT_EQ(ButtonEnabled(*card), !c.expired);
        if (c.expired) {
            EXPECT_EQ(ButtonText(*card), "Expired!");
            EXPECT_EQ(CountOf("******* EXPIRED ********* now:"), 1) << "the timer calls back once";
            // Called directly, because the disabled button would stop a click before the card's
            // own check is reached.
            card->OnBuyButtonClicked();
            EXPECT_EQ(OpenCount<UI::Popups::WarningPopup::WarningPopup>(), 0) << "an expired offer is not sold";
            EXPECT_EQ(card->Offer()->Session->BoughtCount, 0);
        }
        // Gone after its hide animation, so its timer sees no later clock.
        CloseAll();
        StepSeconds(0.5f);
    }
}

TEST_F(ShopTest, EachKindOfPurchaseIsReportedOnlyWhenTheCommandTookThePrice) {
    struct Case {
        const char* name;
        MaterialPair price;
        double has;  // of the price's material
        int purchasable, bought;
        int ads;  // 0: no video service, 1: a video that pays out, 2: a video that fails
        bool takes;
        const char* message;
    };
    // The pairs sit on either side of the limit: 40 coins are asked, and 39 are too few, while 30
    // gems for a price of 30 are just enough. The sold-out row has coins to spare, so the purchase
    // limit alone refuses it.
    const std::vector<Case> cases{
        {"coins", {COINS, 40}, 50, 0, 0, 0, true, "Payments successful!"},
        {"too few coins", {COINS, 40}, 39, 0, 0, 0, false, nullptr},
        {"gems", {GEMS, 30}, 30, 0, 0, 0, true, "Payments successful!"},
        {"too few gems", {GEMS, 30}, 0, 0, 0, 0, false, nullptr},
        {"material", {WAX, 3}, 3, 0, 0, 0, true, "Payments successful!"},
        {"too little material", {WAX, 3}, 2, 0, 0, 0, false, nullptr},
        {"free", {FREE, 0}, 0, 1, 0, 0, true, "Payments successful!"},
        {"sold out", {COINS, 40}, 50, 1, 1, 0, false, nullptr},
        {"video without a video service: at once", {VIDEO, 0}, 0, 0, 0, 0, true, ""},
        {"video watched", {VIDEO, 0}, 0, 0, 0, 1, true, ""},
        {"video failed", {VIDEO, 0}, 0, 0, 0, 2, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round, so the pointer to it in AppContext must not outlast the loop body.
        FakeAds ads;
        AppContext::AdManager = c.ads ? &ads : nullptr;
        if (c.price.Id != FREE && c.price.Id != VIDEO) SetCount(c.price.Id, c.has);
        // 10 plus the reward of 25 makes 35, so an energy count of 10 or 35 tells whether the
        // reward was given.
        SetCount(ENERGY, 10);
        UseOffers({{.id = 1, .price = {c.price}, .purchasable = c.purchasable, .bought = c.bought, .reward = {{ENERGY, 25}}}});
        auto* shop = OpenShop();
        ShopOfferBehaviour* card = Card(*shop, 1);
        ASSERT_NE(card, nullptr);
        int refreshed = 0;
        // The card is initialised again with the same offer to give it a callback that the test
        // can count.
        card->Init(M().ShopModel->Offers.front(), [&] { ++refreshed; });
        // A free or video price has amount 0 and the table gives 0 held, so 0 >= 0 makes it
        // affordable without a special case.
        const bool affordable = c.has >= c.price.Amount && c.bought == 0;
        // The button of a sold-out offer is not checked here, as such a card hides it.
        if (c.bought == 0) {
            EXPECT_EQ(ButtonEnabled(*card), affordable) << "a price the player lacks disables the button";
        }

        // Called directly: also a tap the disabled button would not let through.
        card->OnBuyButtonClicked();
        if (c.ads) {
            // Asserted before a callback is used: without a request the stored functions are
            // empty, and calling one would throw.
            ASSERT_EQ(ads.shown, 1);
            EXPECT_EQ(ads.placement, "DailyAdOffer");
            EXPECT_FALSE(ButtonEnabled(*card)) << "disabled while the video runs";
            EXPECT_EQ(Count(ENERGY), 10) << "nothing before the video pays out";
            if (c.ads == 1)
                ads.rewarded();
            else
                ads.failed("closed");
            // Holds after both endings: a failed video must leave the player able to try again.
            EXPECT_TRUE(ButtonEnabled(*card));
        }
        EXPECT_EQ(card->Offer()->Session->BoughtCount, c.bought + (c.takes ? 1 : 0));
        EXPECT_EQ(Count(ENERGY), c.takes ? 35 : 10);
        if (c.price.Id != FREE && c.price.Id != VIDEO) {
            // With 50 coins and a price of 40, 10 remain; a refused purchase leaves the count as
            // it was.
            EXPECT_EQ(Count(c.price.Id), c.takes ? c.has - c.price.Amount : c.has);
        }
        EXPECT_EQ(refreshed, c.takes ? 1 : 0) << "the purchase callback runs only for a purchase";
        auto* reward = OpenOne<UI::Popups::WarningPopup::WarningPopup>();
        // Also guards the text check below: the table's message is null exactly where nothing is
        // taken, and then there is no popup to compare it with.
        ASSERT_EQ(reward != nullptr, c.takes) << "a reward popup only for what was given";
        if (reward) {
            EXPECT_EQ(reward->TitleText->text, "Reward");
            EXPECT_EQ(reward->MainText->text, c.message);
        }
        CloseAll();
        Step();
        // The fake is destroyed at the end of this round. If an assertion leaves the loop early,
        // TearDown replaces the pointer instead.
        AppContext::AdManager = nullptr;
    }
}

TEST_F(ShopTest, TheHudOpensTheShopOnItsCategoryAndItScrollsToThatTitleOnlyWhenThereIsOne) {
    auto* screen = UI::Screens::IngameScreen::Opened();
    ASSERT_NE(screen, nullptr);
    screen->ShopButton->Click();
    auto* shop = OpenOne<ShopPopupBehaviour>();
    ASSERT_NE(shop, nullptr) << "the Shop button opens the shop";
    EXPECT_FALSE(Layout(*shop).empty());
    // Time for the scroll to come to rest before its position is read.
    StepSeconds(1.0f);
    const float first = shop->ContentRoot->anchoredPosition.y;
    EXPECT_GT(first, 0.0f) << "on category 1, the first title: up by the room above it";
    EXPECT_LT(first, 40.0f);
    shop->ClosePopup();
    Step();

    // The coins panel's plus opens category 7, the last title: the content moves up to it.
    UI::SharedComponents::ResourceTextPanelBehaviour* coins = nullptr;
    // The panel is picked by its material, not by its place in the hierarchy, so the order of the
    // HUD's panels does not matter.
    for (auto* panel : screen->gameObject()->GetComponentsInChildren<UI::SharedComponents::ResourceTextPanelBehaviour>())
        if (panel->MaterialId == COINS) coins = panel;
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(coins->PlusButton);
    coins->PlusButton->Click();
    shop = OpenOne<ShopPopupBehaviour>();
    ASSERT_NE(shop, nullptr);
    StepSeconds(1.0f);
    // Far beyond the 40 that bounds the first title's position, so the two categories cannot be
    // mistaken for each other.
    EXPECT_GT(shop->ContentRoot->anchoredPosition.y, 300.0f);
    shop->ClosePopup();
    Step();

    // Without a title of that category the shop stays where it opened.
    UseOffers({{.id = 1, .category = 2}});
    // Category 7 is asked for while the one offer is in category 2, so there is no title to scroll
    // to.
    shop = OpenShop(7);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(shop->ContentRoot->anchoredPosition.y, 0.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShopTest, TheSpecialOfferPopupOpensOnceAndEachCloseSetsItsNextTimeByWhetherItWasBought) {
    auto& shop = *M().ShopModel;
    // The popup needs both this event and a next time that has passed. The earliest possible time
    // satisfies the second at once.
    M().PlayerModel->AddHappenedEvent(HappenedEventId::SPECIAL_OFFER_POPUP_UNLOCKED);
    shop.SetNextSpecialOfferPopupTime(DateTime::MinValue());
    ShopOfferModel* special = shop.GetFirstOfferByCategory(1);
    ASSERT_NE(special, nullptr) << "the packaged shop has a special offer";
    lines.clear();
    Step(239 * 3);
    EXPECT_EQ(CountOf("- UI - special offer popup: "), 1) << "the open popup keeps the trigger from firing again";
    auto* popup = OpenOne<SpecialOfferPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CategoryTitle->DefinitionId(), 1);
    EXPECT_EQ(popup->CategoryTitle->TitleText->text, "Special Offers");
    // Compares pointers: the popup's card shows the shop model's own offer, so a purchase through
    // the card is seen on `special`.
    EXPECT_EQ(popup->ShopOffer->Offer(), special);

    const int repeat = 240, afterPurchase = 1440;
    using Closed = Commands::Shop::SpecialOfferPopupClosedCommand;
    ASSERT_FALSE(popup->CloseButtons.empty());
    popup->CloseButtons.front()->Click();
    // The expected time comes from the command's own function, so this checks that the close
    // passed on "not bought" and these two settings. The next line checks on its own that the
    // result lies in the future.
    EXPECT_EQ(shop.NextSpecialOfferPopupAt, Closed::NextPopupTime(*special->Session, Closed::Purchased::No, Now(), repeat, afterPurchase));
    EXPECT_GT(shop.NextSpecialOfferPopupAt, Now());
    lines.clear();
    Step(239 * 2);
    EXPECT_EQ(CountOf("- UI - special offer popup: "), 0) << "not before its next time";

    // Bought through its card: the popup stays open, and its close says so.
    SetCount(GEMS, 100);
    // Opened through the service, because the next time has just been moved ahead and the trigger
    // would not open it yet.
    Service<Commands::IGameUi>().OpenSpecialOfferPopup(*special);
    popup = OpenOne<SpecialOfferPopup>();
    ASSERT_NE(popup, nullptr);
    popup->ShopOffer->BuyButton->Button->Click();
    EXPECT_EQ(special->Session->BoughtCount, 1);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(ButtonText(*popup->ShopOffer), "Sold out!");
    popup->ClosePopup();
    // The clock has not moved since the close, so Now() here equals the time the command used.
    EXPECT_EQ(shop.NextSpecialOfferPopupAt, Closed::NextPopupTime(*special->Session, Closed::Purchased::Yes, Now(), repeat, afterPurchase));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShopTest, OutOfEnergyShowsTheWaitUntilTheCooldownEndsThenGivesEnergyForAVideoOnce) {
    const DateTime cooldownEnd{Now().Ticks + 90 * DateTime::TicksPerSecond, Now().Kind};
    M().PlayerModel->SetNextFreeEnergyTime(cooldownEnd);
    // 2 now and 20 from the video give the 22 expected at the end.
    SetCount(ENERGY, 2);
    // What a dig without energy calls.
    Service<Game::Level::Actors::IActorsUi>().OpenOutOfEnergyPopup();
    auto* popup = OpenOne<OutOfEnergyPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(M().PlayerModel->IsHappenedEvent(HappenedEventId::OUT_OF_ENERGY));
    EXPECT_TRUE(popup->WaitTimePanel->activeSelf());
    EXPECT_FALSE(popup->VideoPanel->activeSelf());
    EXPECT_EQ(popup->RemainingWaitTimeText->text, "1m 30s");
    EXPECT_EQ(popup->VideoRewardEnergyAmountText->text, "+20") << "chapter 1's entry";
    EXPECT_EQ(popup->WatchVideoButton->StateMachine->GetState(), "VideoReward");
    EXPECT_EQ(popup->GoToShopButton->TextInfo->text, "Shop");

    // Jumps straight to the end of the cooldown. The popup does not notice until it next looks at
    // the clock, and the loop below counts the frames until then.
    now += std::chrono::seconds(90);
    int frames = 0;
    // The limit of 60 keeps the loop from running forever if the panels do not switch; the check
    // after it then fails.
    while (!popup->VideoPanel->activeSelf() && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_LE(frames, 27) << "the panels follow the clock every 27th frame";
    EXPECT_FALSE(popup->WaitTimePanel->activeSelf());

    // SetUp left no ad manager, so the video pays out within this click, with no callback to wait
    // for.
    popup->WatchVideoButton->Button->Click();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Count(ENERGY), 22);
    // This is what makes the gift a single one: the next free energy lies in the future again.
    EXPECT_GT(M().PlayerModel->GetNextFreeEnergyAvailableFrom(), Now()) << "the cooldown starts again";
    auto* claim = OpenOne<UI::Popups::ClaimItemPopup::ClaimItemPopup>();
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->TitleText->text, "ENERGY GAINED!");
    EXPECT_EQ(claim->MainText->text, "+20");
    claim->ClosePopup();

    // Its shop button leads to the energy offers.
    popup = OutOfEnergyPopup::Open();
    popup->GoToShopButton->Button->Click();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_NE(OpenOne<ShopPopupBehaviour>(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace shop
}  // namespace
