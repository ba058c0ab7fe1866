// The loading screen's timings and tips, the intro's pages and the developer panel, on the
// packaged game.
#include <gtest/gtest.h>

#include "engine/AsyncOperation.h"
#include "engine/Numbers.h"
#include <map>
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gamestate/models/Models.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/DebugScreen.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/IntroScreen.h"
#include "ui/Screens/LoadingScreen.h"
#include "ui/Screens/ScreenManager.h"

namespace {

using UI::Popups::PopupManager;
using UI::Screens::DebugScreen;
using UI::Screens::IntroScreen;
using UI::Screens::LoadingScreen;

// Boots the packaged game as far as its intro and checks time-driven screens by stepping a fixed
// number of frames, 30 to the second. SetUp leaves the intro open; the loading tests put a loading
// screen of their own on top and start counting once its callback has run. The intro tests click
// through the pages and let the countdowns run, and the last test switches developer mode on and
// uses the panel's buttons on the player's inventory.
class FirstRunTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Step(3);
        intro = Find<IntroScreen>();
        ASSERT_NE(intro, nullptr);
    }
    // Opens a loading screen whose callback does nothing, and steps to just after the callback.
    LoadingScreen* OpenLoading() {
        // Waits for the callback count to reach exactly 1, and the count is not set back, so this
        // helper serves one loading screen per test. It uses EXPECT because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        auto* screen = PopupManager::GetPopup<LoadingScreen>();
        screen->Init(std::make_shared<UI::Screens::LoadingScreenConfig>([this] { ++callbacks; }));
        EXPECT_TRUE(StepUntil([&] { return callbacks == 1; }, 40));
        return screen;
    }
    // Adding 0.5 rounds to the nearest frame, so that a product just below a whole number does not
    // lose one: 1.1 s gives 33 frames, 3.2 s gives 96.
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 30 + 0.5f); ++i) Engine::Runtime::Step();
    }

    IntroScreen* intro = nullptr;
    int callbacks = 0;
};

TEST_F(FirstRunTest, ASceneSwitchShowsTheSimulatedPercentAndALevelLoadTheRealOneFromHalfOn) {
    LoadingScreen* screen = OpenLoading();
    Seconds(8.0f);  // 9 s after opening
    EXPECT_NEAR(screen->ShownPercent(), 25.0f, 1.5f);
    const float simulated = screen->SimulatedPercent();
    // The label cuts the percentage down to a whole number, while the bar takes the unrounded
    // value as a fraction of 1.
    EXPECT_EQ(screen->LoadingPercents->text, Engine::Numbers::Format(static_cast<int>(simulated)) + "%")
        << "no seconds outside developer mode";
    EXPECT_NEAR(screen->LoadingProgressBar->value(), simulated / 100.0f, 1e-4);

    auto load = std::make_shared<Engine::AsyncOperation>();
    LoadingScreen::SetAsyncOperationHandle(load);
    struct Case {
        float real;
        bool shown;
    };
    // The real progress takes over only above one half: at exactly 0.50 the simulated value still
    // shows, at 0.51 the screen shows 51.
    for (const Case& c : {Case{0.40f, false}, Case{0.50f, false}, Case{0.51f, true}, Case{0.90f, true}}) {
        load->SetProgress(c.real);
        Step(1);
        EXPECT_FLOAT_EQ(screen->ShownPercent(), c.shown ? 100.0f * c.real : screen->SimulatedPercent()) << c.real;
    }
    Constants::SetDevMode(true);
    Step(1);
    // Developer mode appends a bracketed part after the percent sign.
    EXPECT_NE(screen->LoadingPercents->text.find("% ("), std::string::npos) << screen->LoadingPercents->text;
}

TEST_F(FirstRunTest, TipsChangeEveryFiveSecondsAfterTheFirstTenAndCycle) {
    const auto& definitions = *AppContext::Definitions;
    const int count = definitions.GetLoadingTextCount();
    // With fewer tips the order and the wrap to the first could hardly be told apart.
    ASSERT_GE(count, 3);
    auto tip = [&](int id) { return definitions.GetLoadingText(id).Text; };
    LoadingScreen* screen = OpenLoading();
    EXPECT_EQ(screen->LoadingText->text, tip(1));
    // Every change of the shown tip, with the seconds since the callback ran.
    std::vector<std::pair<float, std::string>> changes;
    std::string shown = screen->LoadingText->text;
    // Runs until one more change than a full cycle would fall due. With 3 tips that is 25 s, or
    // 750 frames, and changes are expected at 10, 15 and 20 s.
    for (int frame = 1; frame <= 30 * (10 + 5 * count); ++frame) {
        Step(1);
        if (screen->LoadingText->text == shown) continue;
        shown = screen->LoadingText->text;
        changes.emplace_back(frame / 30.0f, shown);
    }
    ASSERT_EQ(changes.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(changes[i].first, 10.0f + 5.0f * i, 0.2f) << i;
        // Tip 1 is shown from the start, so change i brings tip i + 2, and the last change wraps:
        // with 3 tips the order is 2, 3, 1.
        EXPECT_EQ(changes[i].second, tip(i + 2 > count ? 1 : i + 2)) << i;
    }
}

TEST_F(FirstRunTest, TheIntroWalksItsPagesAndFadesIntoTheFirstLevel) {
    EXPECT_EQ(intro->Page(), 1);
    EXPECT_FALSE(intro->DEBUG_SkipButton->gameObject()->activeSelf()) << "developer shortcut hidden";
    // Clicked before the page is up on purpose: the click must be lost, not remembered for later.
    intro->GdprNextButton->Click();
    EXPECT_EQ(intro->Page(), 1) << "the consent button is bound only once its page shows";
    Seconds(1.1f);
    EXPECT_EQ(intro->Page(), 2);
    intro->GdprNextButton->Click();
    EXPECT_EQ(intro->Page(), 3);
    intro->SkipIntroWarningButton->Click();
    EXPECT_EQ(intro->Page(), 4) << "skipping shows the letter at once";
    EXPECT_TRUE(intro->SkipIntroWarningButton->onClick.Empty());
    // Longer than the 3.2 s in which the warning gives way to the letter by itself, so a countdown
    // still running would have fired by now.
    Seconds(4.0f);
    EXPECT_EQ(intro->Page(), 4) << "the stopped countdown shows nothing again";
    // The intro is destroyed during the steps below; the handle then tests false, where the raw
    // pointer would dangle.
    Engine::Handle<IntroScreen> held(intro);
    intro->SkipLetterScreenButton->Click();
    EXPECT_TRUE(LoadingScreen::IsOpened());
    // Also stops if the intro is already gone, so that the assertion after it reports that case at
    // once.
    ASSERT_TRUE(StepUntil([&] { return !held || held->Page() == 5; }));
    ASSERT_TRUE(held);
    Step(10);
    EXPECT_LT(held->FadeOutImage->color.a, 1.0f);
    EXPECT_TRUE(StepUntil([&] { return !held; }, 60)) << "closed after its fade-out";
    EXPECT_TRUE(StepUntil([] { return UI::Screens::IngameScreen::IsOpened(); }));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FirstRunTest, TheWarningCountdownShowsTheLetterAndUnbindsTheSkip) {
    Seconds(1.1f);
    intro->GdprNextButton->Click();
    // Nothing is clicked on the warning page; the countdown alone has to move on, and it must drop
    // the skip handler so that a late click cannot show the letter twice.
    Seconds(3.2f);
    EXPECT_EQ(intro->Page(), 4);
    EXPECT_TRUE(intro->SkipIntroWarningButton->onClick.Empty());
}

TEST_F(FirstRunTest, TheDebugPanelShowsOnlyInDeveloperModeAndGrants) {
    Step(1);
    DebugScreen* panel = DebugScreen::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    Constants::SetDevMode(true);
    // Checked without a step: SetDevMode itself has to switch the panel, and the same holds when
    // it is turned off at the end.
    EXPECT_TRUE(panel->gameObject()->activeSelf());

    EXPECT_FALSE(panel->DebugHolder->activeSelf());
    panel->DebugButton->Click();
    EXPECT_TRUE(panel->DebugHolder->activeSelf());

    auto& player = *AppContext::Models->PlayerModel;
    // Counts taken before the grant, since a run may start with some materials and only the
    // differences matter.
    std::map<int, double> before;
    for (const auto& material : AppContext::Definitions->MaterialTable())
        before[material.Id] = player.GetMaterialCountInInventory(material.Id);
    panel->AddToEveryMaterialButton->Click();
    // Experience, fame and coins stay; a plain material gains 100 (others may move on by the
    // inventory's own rules, such as level-ups and assembled parts).
    for (int id : {1, 5, 100}) EXPECT_EQ(player.GetMaterialCountInInventory(id), before[id]) << id;
    for (int id : {3, 200, 600}) EXPECT_EQ(player.GetMaterialCountInInventory(id) - before[id], 100.0) << id;
    const double coins = player.GetMaterialCountInInventory(100);
    panel->AddCoinsButton->Click();
    EXPECT_EQ(player.GetMaterialCountInInventory(100), coins + 10);

    panel->RecordingToggle->SetIsOn(true);
    EXPECT_EQ(panel->RecordingText->text, "Is recording.");
    // The rate needs some frames to be measured; the fixed step makes it 30.
    Step(20);
    EXPECT_EQ(panel->FpsText->text, "30 fps");
    Constants::SetDevMode(false);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
