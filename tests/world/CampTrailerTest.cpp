// A camp trailer on the camp test data, built in code with its look, particles and the
// packaged marker: the tap rules by level, charges and resident, the marker's upgrade sign and
// charges, the waiting NPC, and the look handler's tiers, particles and arrival animation.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "tests/gamestate/models/camp/CampTestSupport.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "world/camp/CampManager.h"
#include "world/camp/CampSignComponent.h"
#include "world/camp/CampTrailerComponent.h"
#include "world/camp/CampTrailerParticlesComponent.h"
#include "world/camp/CampTrailerUpgradeHandler.h"

namespace {
namespace CampTrailerTests {

using Definition::Camp::CampTrailerDecorationType;
using Game::Camp::CampTrailerComponent;
using Game::Camp::CampTrailerUpgradeHandler;
using Handles = std::vector<Engine::Handle<Engine::GameObject>>;

// Runs one camp trailer against the test game state, with its look, particles and marker built in
// code. A test edits the session first, then calls Start for the model and Build for the scene
// objects, and after that acts through taps, events, commands or the look handler. Results are
// read back from the model, the active tier objects, the playing particle systems and the marker
// texts. The popup opener is swapped for a recorder while a test runs.
class CampTrailerTest : public CampTest::GameStateFixture {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        // The data root is remembered because Build needs the packaged one for the marker and
        // arrival paths, while TearDown has to put the earlier one back.
        _root = Engine::Resources::Root();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        Game::RegisterComponentTypes();
        _opener = CampTrailerComponent::OpenPopup;
        // OpenPopup is a plain function pointer, so the lambda cannot capture the fixture. That is
        // why popups is static, and why it has to be cleared for each test.
        CampTrailerComponent::OpenPopup = [](CampTrailerComponent& t) { popups.push_back(t.TrailerId); };
        popups.clear();
    }
    // The scene goes first and the game state last, so components are gone before the state they
    // listen to. The table test also calls this directly between its cases.
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        Engine::Resources::SetRoot(_root);
        CampTrailerComponent::OpenPopup = _opener;
        GameStateFixture::TearDown();
    }
    // Ids start at 1 and the vector at 0, so id 1 is element 0. This holds as long as the trailers
    // are stored in id order without gaps; an id outside the list is not caught.
    CampTrailerSession& Session(int id) { return sessions.CampSession->Trailers[static_cast<std::size_t>(id - 1)]; }

    // The marker layer, the camp manager and trailer 1 with its look; started by one frame.
    void Build() {
        Engine::Scene::Create("CampScene")->SetLoaded(true);
        auto* layer = Engine::GameObject::Create("MarkerBottomScreen");
        // The layer stays inactive until the three marker paths are filled in, so the screen first
        // becomes active with them in place.
        layer->SetActive(false);
        auto* screen = layer->AddComponent<UI::Screens::MarkerBottomScreen>();
        screen->CampComponentMarker = {"UI/Markers/CampComponentMarker"};
        screen->TutorialArrowMarker = {"UI/Markers/TutorialArrowMarker"};
        screen->SpeechBubbleMarker = {"UI/Markers/SpeechBubbleMarker"};
        layer->SetActive(true);
        manager = Engine::GameObject::Create("CampManager")->AddComponent<Game::Camp::CampManager>();

        trailerObject = Engine::GameObject::Create("Trailer_1");
        trailerObject->transform()->SetPosition({4, 0, -3});
        trailerObject->AddComponent<Engine::BoxCollider>();
        particles = trailerObject->AddComponent<Game::Camp::CampTrailerParticlesComponent>();
        // Six entries, 0 to 5: a slot plays the entry at its index plus one, as the body in slot 0
        // plays entry 1. Play on awake is off, so a system that plays was started by the handler
        // and Playing() can be trusted to show its work.
        for (int t = 0; t <= 5; ++t) {
            auto* p = Engine::GameObject::Create("Particles_" + std::to_string(t), trailerObject->transform());
            p->SetActive(false);
            p->AddComponent<Engine::ParticleSystem>()->playOnAwake = false;
            particles->ParticleObjects.emplace_back(p);
        }
        look = trailerObject->AddComponent<CampTrailerUpgradeHandler>();
        // Zero in a slot means no look yet. The body's first step from 0 to the basic tier is what
        // sets off the arrival animation.
        look->UpgradeSet = {0, 0, 0, 0, 0};
        look->ParticlesComponent = particles;
        look->SpawnAnimationTemplate = {"Camp/TrailerSpawn"};
        auto* shadow = Engine::GameObject::Create("Shadow", trailerObject->transform());
        shadow->SetActive(false);
        look->ShadowUnderTrailer = shadow;
        // Makes five hidden objects per tier, named like Basic0 or Gem4. The position in a list is
        // the slot, which Shown() relies on when it reads the three lists side by side.
        for (const char* tier : {"Basic", "Coin", "Gem"}) {
            Handles& list = std::string(tier) == "Basic" ? look->BasicUpgradeList
                            : std::string(tier) == "Coin" ? look->CoinUpgradeList
                                                          : look->GemUpgradeList;
            for (int slot = 0; slot < 5; ++slot) {
                auto* o = Engine::GameObject::Create(std::string(tier) + std::to_string(slot), trailerObject->transform());
                o->SetActive(false);
                list.emplace_back(o);
            }
        }
        trailer = trailerObject->AddComponent<CampTrailerComponent>();
        // The id is set before the frame below, so whatever the trailer does in its first frame
        // already concerns trailer 1.
        trailer->TrailerId = 1;
        Engine::Runtime::Step();
    }
    // The tiers shown per slot: 0 none, else the tier whose object is active.
    std::vector<int> Shown() const {
        // Two active tiers on one slot give -1, which no expectation contains. With basic and coin
        // both on, tier becomes 1 and then -1, and an active gem object leaves it at -1; coin
        // alone gives 2.
        std::vector<int> shown;
        for (std::size_t slot = 0; slot < 5; ++slot) {
            int tier = 0;
            if (look->BasicUpgradeList[slot]->activeSelf()) tier = 1;
            if (look->CoinUpgradeList[slot]->activeSelf()) tier = tier ? -1 : 2;
            if (look->GemUpgradeList[slot]->activeSelf()) tier = tier ? -1 : 3;
            shown.push_back(tier);
        }
        return shown;
    }
    std::vector<int> Playing() const {
        // The indices come out in ascending order, so expected lists have to be written that way
        // too.
        std::vector<int> playing;
        for (int t = 0; t <= 5; ++t)
            if (particles->ParticleObjects[static_cast<std::size_t>(t)]->GetComponent<Engine::ParticleSystem>()->isPlaying())
                playing.push_back(t);
        return playing;
    }
    void StopParticles() {
        // Called before a change under test, so that systems still running from an earlier change
        // are not counted as started by it.
        for (auto& p : particles->ParticleObjects) p->GetComponent<Engine::ParticleSystem>()->Stop();
    }
    UI::Widgets::Markers::CampComponentMarkerBehaviour* Marker() const { return trailer->Marker(); }
    // The amounts on the marker's charge lines.
    std::vector<std::string> ChargeTexts() const {
        std::vector<std::string> texts;
        for (auto* text : Marker()->ChargeMaterialHolder->GetComponentsInChildren<Engine::Text>()) texts.push_back(text->text);
        return texts;
    }
    // The result of GetTrailer is dereferenced unchecked, so the id must exist in the started
    // model.
    const Model::Camp::IReadOnlyCampTrailerModel& Model(int id = 1) { return *M().CampModelReadOnly().GetTrailer(id); }

    static inline std::vector<int> popups;
    // These pointers are set by Build and do not own anything. Once trailerObject has been
    // destroyed, its trailer, look and particles must not be used either.
    Game::Camp::CampManager* manager = nullptr;
    Engine::GameObject* trailerObject = nullptr;
    CampTrailerComponent* trailer = nullptr;
    CampTrailerUpgradeHandler* look = nullptr;
    Game::Camp::CampTrailerParticlesComponent* particles = nullptr;

private:
    std::string _root;
    void (*_opener)(CampTrailerComponent&) = nullptr;
};

// Each row builds its own state and scene, taps the trailer once and compares what the tap left
// behind. Pending charges come first: with two of them a trailer with a resident neither zooms nor
// opens the popup. Without charges, a resident decides whether level 1 zooms, and the waiting NPC
// decides whether level 0 moves up.
TEST_F(CampTrailerTest, ATapFollowsTheTrailersLevelChargesAndResident) {
    struct Case {
        const char* what;
        int level;
        std::vector<int> residents, waiting;
        int charges;
        int fameForLevelOne;
        bool zooms;
        int levelAfter;
        std::vector<int> residentsAfter, waitingAfter;
        int chargesAfter;
        double coinsAfter;
        std::vector<int> popups;
    };
    // NPC 2 belongs to trailer 1 and NPC 3 does not, so 3 keeps waiting and the level stays 0. A
    // need of 10 fame is enough to hold NPC 2 back, since no fame is given here. Two charges at 5
    // coins each give the 10 coins of the last row.
    const Case cases[] = {
        {"level 0, nobody waiting: only logged", 0, {}, {}, 0, 0, false, 0, {}, {}, 0, 0, {}},
        {"level 0, another NPC waiting", 0, {}, {3}, 0, 0, false, 0, {}, {3}, 0, 0, {}},
        {"level 0, its NPC waiting: level 1, then it moves in", 0, {}, {2}, 0, 0, false, 1, {2}, {}, 0, 0, {}},
        {"level 0, its NPC waiting, not enough fame: it keeps waiting", 0, {}, {2}, 0, 10, false, 0, {}, {2}, 0, 0, {}},
        {"level 1 with a resident: zoom and popup", 1, {2}, {}, 0, 0, true, 1, {2}, {}, 0, 0, {1}},
        {"level 1 without a resident: the popup without zooming", 1, {}, {}, 0, 0, false, 1, {}, {}, 0, 0, {1}},
        {"charges: collected without zooming or popup", 1, {2}, {}, 2, 0, false, 1, {2}, {}, 0, 10, {}},
    };
    for (const Case& c : cases) {
        // gtest has already run SetUp once, so each pass first tears down what is there and then
        // sets up its own. The last pass is left for gtest's own TearDown, which keeps the two in
        // pairs.
        TearDown();
        sessions = Sessions();
        sessions.CampSession->Trailers.clear();
        // Both trailers are pushed in id order because Session() finds them by position.
        for (int id : {1, 2}) {
            CampTrailerSession t;
            t.Id = id;
            t.Level = 0;
            t.ChargeTimestamp = CampTest::At(10);
            sessions.CampSession->Trailers.push_back(t);
        }
        Session(1).Level = c.level;
        Session(1).NPCs = c.residents;
        Session(1).InventoryNPCs = c.waiting;
        Session(1).ChargeCount = c.charges;
        Session(1).DecorationBodyId = 1;
        trailerLevelOneFame = c.fameForLevelOne;
        SetUp();
        Start();
        Build();
        // Asked before the tap, since the tap changes the level, residents and charges that the
        // answer depends on.
        EXPECT_EQ(trailer->CanIZoomIn(), c.zooms) << c.what;
        // The count is taken before the tap and compared as a difference, so lines logged earlier
        // do not matter.
        const int logged = log.Count("Click on Trailer. (1)", false);
        trailer->OnClick();
        EXPECT_EQ(Model().GetLevel(), c.levelAfter) << c.what;
        EXPECT_EQ(Model().GetNPCs(), c.residentsAfter) << c.what;
        EXPECT_EQ(Model().GetInventoryNPCs(), c.waitingAfter) << c.what;
        EXPECT_EQ(Model().GetChargeCount(), c.chargesAfter) << c.what;
        EXPECT_EQ(Amount(CampTest::COINS), c.coinsAfter) << c.what;
        EXPECT_EQ(popups, c.popups) << c.what;
        EXPECT_EQ(log.Count("Click on Trailer. (1)", false), logged + 1) << c.what;
        if (c.charges > 0) {
            EXPECT_EQ(Marker()->ChargeLineCount(), 0) << c.what << ": cleared and still clear after the event";
        }
        // Applies to the row that goes from level 0 to 1. No frame has run since the tap, so the
        // arrival is still playing and the body slot is still hidden.
        if (c.levelAfter > c.level) {
            EXPECT_EQ(Shown()[0], 0) << "the body waits for the arrival animation";
        }
    }
}

TEST_F(CampTrailerTest, TheMarkerShowsChargesByLevelAndTheUpgradeSignByFame) {
    Session(1).Level = 1;
    Session(1).NPCs = {2};
    Session(1).ChargeCount = 2;
    Session(1).DecorationBodyId = 1;
    Start();
    // The fame is given before Build, so the marker is expected to show the sign right after its
    // first frame.
    Give(CampTest::FAME, 30);
    Build();
    ASSERT_NE(Marker(), nullptr);
    EXPECT_EQ(ChargeTexts(), (std::vector<std::string>{"10"})) << "5 coins a charge, 2 charges";
    EXPECT_TRUE(Marker()->UpgradeHolder->activeSelf()) << "level 2 needs 30 fame";

    // Another trailer's charge event re-reads this trailer's own charges.
    Camp().GetCampTrailer(1)->ChargeCount = 1;
    // The raised id is 2, yet the text must go from 10 to 5: one remaining charge of 5 coins on
    // trailer 1.
    Camp().Events.OnTrailerChargeChanged.Raise({2});
    EXPECT_EQ(ChargeTexts(), (std::vector<std::string>{"5"}));
    // Another trailer's level-up changes nothing here; its own refreshes the sign.
    Camp().GetCampTrailer(1)->Level = 3;
    // The level has already been changed to 3 but the sign must stay on, which shows that the
    // event for trailer 2 is filtered out by id. Without that filter the sign would already go off
    // here.
    Camp().Events.OnTrailerLevelUp.Raise({2, 1});
    EXPECT_TRUE(Marker()->UpgradeHolder->activeSelf());
    Camp().Events.OnTrailerLevelUp.Raise({1, 3});
    EXPECT_FALSE(Marker()->UpgradeHolder->activeSelf()) << "level 4 has no record";
}

TEST_F(CampTrailerTest, TheWaitingNpcStandsAtTheTrailerAndStepsAsideWhenItMovesIn) {
    Session(1).InventoryNPCs = {2};
    Session(1).DecorationBodyId = 1;
    Start();
    Build();
    Engine::GameObject* npc = trailer->Npc();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->name(), "CampNpc_2");
    EXPECT_EQ(npc->transform()->position(), (Engine::Vector3{4, 0, -3}));
    // The turn is compared as an angle because a quaternion and its negative describe the same
    // rotation, so comparing components could fail for equal turns.
    EXPECT_LT(Engine::Quaternion::Angle(npc->transform()->rotation(), Engine::Quaternion::Euler(0, 180, 0)), 0.01f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0, 0, 0})) << "a level-0 trailer hides its look";
    trailer->OnClick();
    // The same NPC object is moved by 2 in x and -2 in z, from (4, 0, -3) to (6, 0, -5), rather
    // than replaced; the pointer taken before the tap is still used.
    EXPECT_EQ(npc->transform()->position(), (Engine::Vector3{6, 0, -5}));
}

TEST_F(CampTrailerTest, TheBodysFirstBasicLookPlaysTheArrivalAndHoldsBackTheOtherSlots) {
    Start();
    Build();
    // Going from no look to basic on the body starts the arrival. While it runs, the roof's gem
    // tier is kept in the handler and appears only at the end, as the 3 in slot index 2. The
    // shadow is already visible during the arrival.
    look->SetUpgradeToLevel(CampTrailerDecorationType::BODY, 1);
    ASSERT_TRUE(look->IsPlayingSpawnAnimation());
    look->SetUpgradeToLevel(CampTrailerDecorationType::ROOF, 3);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0, 0, 0})) << "stored, not shown";
    EXPECT_TRUE(look->ShadowUnderTrailer->activeSelf());
    // The limit of 60 frames makes an arrival that never ends fail the check below instead of
    // hanging the test. The extra frame afterwards means the look need not appear in the very
    // frame in which the flag falls.
    for (int i = 0; i < 60 && look->IsPlayingSpawnAnimation(); ++i) Engine::Runtime::Step();
    Engine::Runtime::Step();
    EXPECT_FALSE(look->IsPlayingSpawnAnimation());
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 3, 0, 0}));
    // The body already has a look: no second arrival.
    look->SetUpgradeToLevel(CampTrailerDecorationType::BODY, 1);
    EXPECT_FALSE(look->IsPlayingSpawnAnimation());
}

TEST_F(CampTrailerTest, ATierChangePlaysItsSlotsParticlesAndTheSameTierNone) {
    Start();
    Build();
    // All slots start at the basic tier and are applied at once, so the body already has a look
    // and no arrival holds back the steps below.
    look->UpgradeSet = {1, 1, 1, 1, 1};
    look->UpdateUpgradeState();
    struct Step {
        CampTrailerDecorationType type;
        int level;
        std::vector<int> shown;
        std::vector<int> playing;
    };
    // The rows build on each other. Door to 2 changes slot index 1 and plays entry 2; the same
    // again plays nothing; window to 3 changes slot index 4 and plays entry 5; the body is already
    // at 1, so nothing plays.
    const Step steps[] = {
        {CampTrailerDecorationType::DOOR, 2, {1, 2, 1, 1, 1}, {2}},
        {CampTrailerDecorationType::DOOR, 2, {1, 2, 1, 1, 1}, {}},
        {CampTrailerDecorationType::WINDOW, 3, {1, 2, 1, 1, 3}, {5}},
        {CampTrailerDecorationType::BODY, 1, {1, 2, 1, 1, 3}, {}},
    };
    for (const Step& s : steps) {
        StopParticles();
        look->SetUpgradeToLevel(s.type, s.level);
        EXPECT_EQ(Shown(), s.shown) << static_cast<int>(s.type) << " to " << s.level;
        EXPECT_EQ(Playing(), s.playing) << static_cast<int>(s.type) << " to " << s.level;
    }
    // 0 and 6 lie just outside the valid types 1 to 5. The call must throw, and the exception text
    // must be exactly the word type.
    for (int bad : {0, 6}) {
        try {
            look->SetUpgradeToLevel(static_cast<CampTrailerDecorationType>(bad), 1);
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "type");
        }
    }
}

TEST_F(CampTrailerTest, PlacingADecorationShowsItsTierAfterTheArrival) {
    Session(1).Level = 1;
    Session(1).NPCs = {2};
    Session(1).DecorationBodyId = 1;
    sessions.CampSession->InventoryDecorations = {2};
    Start();
    Build();
    // The arrival has to be over before the decoration is placed, because a tier set while it
    // plays is stored and not shown.
    for (int i = 0; i < 60 && look->IsPlayingSpawnAnimation(); ++i) Engine::Runtime::Step();
    Engine::Runtime::Step();
    ASSERT_EQ(Shown()[0], 1);
    StopParticles();
    // The look is not called directly: the change has to reach it from the command, and without a
    // frame in between. Slot 0 goes from 1 to 2 and plays entry 1.
    Commands::Camp::CampTrailerDecorationPlaceCommand(2);
    EXPECT_EQ(Shown()[0], 2) << "the gold body shows the coin look";
    EXPECT_EQ(Playing(), (std::vector<int>{1}));
}

TEST_F(CampTrailerTest, TheMarkerGoesWithTheTrailerAndHidesWhileZoomedIn) {
    Start();
    // Counted before Build, so that the final comparison shows that the trailer and its marker
    // leave no charge listener behind.
    const std::size_t chargeListeners = Camp().Events.OnTrailerChargeChanged.Count();
    Build();
    Engine::GameObject* marker = Marker()->gameObject();
    manager->Events.OnCameraZoomChanged.Raise({true});
    EXPECT_FALSE(marker->activeSelf());
    manager->Events.OnCameraZoomChanged.Raise({false});
    EXPECT_TRUE(marker->activeSelf());
    // Counted while the trailer is alive; its removal must take exactly one zoom listener away.
    // The manager is an object of its own and outlives the trailer.
    const std::size_t listeners = manager->Events.OnCameraZoomChanged.Count();
    Engine::Destroy(trailerObject);
    // Two frames give both the trailer and the marker that goes with it time to disappear before
    // the search.
    Engine::Runtime::Step();
    Engine::Runtime::Step();
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<UI::Widgets::Markers::CampComponentMarkerBehaviour>(), nullptr);
    EXPECT_EQ(manager->Events.OnCameraZoomChanged.Count(), listeners - 1);
    EXPECT_EQ(Camp().Events.OnTrailerChargeChanged.Count(), chargeListeners);
}

TEST_F(CampTrailerTest, TheSignShowsItsChargesFromTheEventAndATapCollectsThemWithoutZooming) {
    Start();
    Build();
    // The sign is added after Build because it uses the marker layer and the camp manager made
    // there; the next frame starts it.
    auto* sign = Engine::GameObject::Create("Sign")->AddComponent<Game::Camp::CampSignComponent>();
    Engine::Runtime::Step();
    ASSERT_NE(sign->Marker(), nullptr);
    EXPECT_TRUE(sign->CanIZoomIn());
    Commands::Camp::CampChargeSignCommand(3, nullptr);
    std::vector<std::string> shown;
    for (auto* text : sign->Marker()->ChargeMaterialHolder->GetComponentsInChildren<Engine::Text>()) shown.push_back(text->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"15"})) << "3 charges of 5 energy";
    EXPECT_FALSE(sign->CanIZoomIn());
    // The energy is compared with the amount held before the tap, so the starting amount does not
    // matter. Three charges of 5 add 15, and with the charges gone zooming is allowed again.
    const double energy = Amount(CampTest::ENERGY);
    sign->OnClick();
    EXPECT_EQ(Amount(CampTest::ENERGY), energy + 15);
    EXPECT_EQ(sign->Marker()->ChargeLineCount(), 0);
    EXPECT_TRUE(sign->CanIZoomIn());
    sign->OnClick();
    // One tap collected charges and one found none, and between them exactly one log line is
    // expected.
    EXPECT_EQ(log.Count("Click on Sign.", false), 1);
}

}  // namespace CampTrailerTests
}  // namespace
