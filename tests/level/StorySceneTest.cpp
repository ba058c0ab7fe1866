// The packaged level story_01 run through the game's own start-up and scene flow: talking to
// the keeper starts its scripted sequence (a bubble, the keeper's walk, the player's walk, a
// stop, the keeper put back at once, a farewell speech), closing the farewell sends the keeper
// to push a crate, and the second talk puts the player on the entrance, which leads back to
// demo_02. The talk UI is a recording stand-in whose popups
// the test closes.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/camera/LevelCamera.h"
#include "engine/scene/SceneManager.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/core/LevelManager.h"
#include "level/draggables/LevelDraggableBehaviour.h"
#include "level/levelactions/LevelActionSequence.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "level/levelactions/LevelActionShowSpeech.h"
#include "app/adapters/GameLevelTalkUi.h"
#include "level/npcs/ILevelTalkUi.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "tests/level/LevelFlowFixture.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/SpeechBubbleMarkerBehaviour.h"

namespace GameFlow {
namespace {

using Game::Level::LevelManager;
using namespace Game::Level::Components;

// Stands in for the talk UI: it notes each text and keeps a popup's close callback until the test
// calls Close, so the test decides when a talk ends.
class ClosingTalkUi : public ILevelTalkUi {
public:
    // One list for both kinds, told apart by the "popup " and "bubble " prefixes, so the order
    // across popups and bubbles can be checked too.
    std::vector<std::string> Shown;
    std::function<void()> PendingClose;
    // Returning true reports the popup as opened. Only the latest callback is kept, so a popup
    // opened before the last one was closed replaces its callback.
    bool OpenSpeechPopup(const std::vector<TextData>& pages, bool, std::function<void()> onClose) override {
        for (const auto& p : pages) Shown.push_back("popup " + p.GetFinalText());
        PendingClose = std::move(onClose);
        return true;
    }
    // Signs are refused: nothing is shown, the callback is dropped uncalled and false is returned.
    bool OpenSignPopup(const std::string&, std::function<void()>) override { return false; }
    void ShowSpeechBubble(const Engine::Vector3&, const std::vector<TextData>& pages) override {
        for (const auto& p : pages) Shown.push_back("bubble " + p.GetFinalText());
    }
    Engine::GameObject* CreateEmoticonBubble(const Engine::Vector3&, NpcEmoticon, LevelNPCBehaviour*) override {
        return nullptr;
    }
    bool OpenCombinationLockPopup(const CombinationLockPopupConfig&) override { return false; }
    std::string GetCombination() override { return {}; }
    // The callback is taken out before it runs, because closing one talk may open the next popup
    // and store a new callback; clearing afterwards would lose that one. False means no popup was
    // waiting, so asserting the result also proves that one had been opened.
    bool Close() {
        auto close = std::exchange(PendingClose, {});
        if (!close) return false;
        close();
        return true;
    }
};

class StoryScene : public LevelFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        installedUi.emplace(&ui);
    }
    void TearDown() override {
        installedUi.reset();
        GameFlowTest::TearDown();
    }
    void Enter() {
        EnterLevel("story_01");
        Step();
    }
    // Puts the three locks into one string, so a single comparison checks them together and a
    // failure prints them all. A covering count of -1 means that no ingame screen is open.
    static std::string Held() {
        auto* screen = UI::Screens::IngameScreen::Opened();
        return "covering " + std::to_string(screen ? screen->CoveringCount() : -1) + ", saving " +
               (SaveLoadManager::IsLockedSaving() ? "locked" : "free") + ", camera " +
               (Game::Level::LevelCamera::IsCameraLocked() ? "locked" : "free");
    }

    ClosingTalkUi ui;
    // Declared after ui, so it is destroyed first and the service never refers to a dead object.
    std::optional<ScopedService<ILevelTalkUi>> installedUi;
};

TEST_F(StoryScene, TheKeepersSequencePlaysItsScriptAndTheSecondTalkLeadsBackToTheHarbour) {
    Enter();
    auto* keeper = Named<LevelNPCBehaviour>("Keeper");
    auto* sequence = Named<Game::Level::LevelActions::Camera::LevelActionSequence>("Sequence_Lookout");
    LevelPlayerBehaviour* player = Hub()->GetPlayer();
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(sequence, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(Held(), "covering 0, saving free, camera free");

    keeper->InteractUse();
    ASSERT_TRUE(ui.Close()) << "the first talk opens the popup";
    // No frame is stepped after the close, so the sequence must start within the callback itself.
    EXPECT_TRUE(sequence->IsRunning()) << "closing the talk starts the sequence";

    // The sequence lasts 5 s (150 frames); it holds its three locks throughout.
    int frames = 0;
    // The limit of 200 frames keeps a sequence that never ends from hanging the test. The locks
    // are checked before each step, so they must already be held before the first frame passes.
    while (sequence->IsRunning() && frames < 200) {
        ASSERT_EQ(Held(), "covering 1, saving locked, camera locked") << "frame " << frames;
        Step();
        ++frames;
    }
    // 5 s at 30 frames a second is 150 frames; one more is allowed for the frame in which the end
    // is noticed.
    EXPECT_GE(frames, 150);
    EXPECT_LE(frames, 151);
    EXPECT_EQ(ui.Shown, (std::vector<std::string>{"popup Stay a moment and watch the harbour with me.",
                                                  "bubble Over there, by the water. Follow me.",
                                                  "popup That is all for today. Talk to me when you want to go back."}));
    // The keeper keeps the fractional x of 3.4 while its record says tile 3; snapping to the tile
    // would have given 3.0.
    EXPECT_EQ(keeper->transform()->position(), (Engine::Vector3{3.4f, 0, 3})) << "put back at once, not snapped";
    EXPECT_EQ(keeper->Content->TileX, 3);
    EXPECT_EQ(keeper->Content->TileY, 3);
    EXPECT_EQ(player->Content->TileX, 4) << "the player walked to (4, 1)";
    EXPECT_EQ(player->Content->TileY, 1);
    EXPECT_EQ(player->GetActionQueue().GetActionCount(), 0) << "stopped";
    // The camera and the covering are released with the sequence, but saving stays locked until
    // the popup is closed below.
    EXPECT_EQ(Held(), "covering 0, saving locked, camera free") << "the farewell speech holds its lock";

    ASSERT_TRUE(ui.Close());
    EXPECT_EQ(keeper->Content->StatesIndex, 1) << "closing the farewell switches the keeper";
    EXPECT_EQ(Held(), "covering 0, saving free, camera free");

    // ... and sends it to push the crate two tiles along, carried with it.
    auto* crate = Named<LevelDraggableBehaviour>("Crate");
    ASSERT_NE(crate, nullptr);
    // The last bubble serves as the end signal, with at most 600 frames, or 20 s, to reach it.
    // Shown already holds the earlier texts, so back() is valid from the first frame.
    ASSERT_TRUE(StepUntil([&] { return ui.Shown.back() == "bubble There. The path to the water is clear."; }, 600));
    // The crate ends one tile ahead of the keeper along x, 6 against 5, and both the transforms
    // and the records must show it.
    EXPECT_EQ(crate->transform()->position(), (Engine::Vector3{6, 0, 4}));
    EXPECT_EQ(keeper->transform()->position(), (Engine::Vector3{5, 0, 4}));
    EXPECT_EQ(keeper->Content->TileX, 5);
    EXPECT_EQ(keeper->Content->TileY, 4);
    EXPECT_EQ(crate->Content->TileX, 6);

    // The second state speaks in a bubble; its close puts the player on the entrance.
    keeper->InteractUse();
    EXPECT_EQ(ui.Shown.back(), "bubble The boat comes back tomorrow. Off you go.");
    ASSERT_TRUE(StepUntil([] { return Ready("demo_02"); }));
    EXPECT_EQ(AppContext::Models->LevelsModel->LastLevelEntranceId, "story_gate");
    EXPECT_EQ(AppContext::Models->LevelsModel->LastLevelId, "story_01");
    for (const auto& e : errors) ADD_FAILURE() << e;
}

TEST_F(StoryScene, WithTheGamesTalkUiTheSpeechBubbleTimesOutAndTheEmoticonIsAClickableBubble) {
    ScopedService<ILevelTalkUi> gameUi(&GameLevelTalkUi());
    Enter();
    auto* keeper = Named<LevelNPCBehaviour>("Keeper");
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(keeper->EmoticonMarker(), nullptr);
    auto* emoticon = keeper->EmoticonMarker()->GetComponent<UI::Widgets::Markers::SpeechBubbleMarkerBehaviour>();
    ASSERT_NE(emoticon, nullptr);
    EXPECT_EQ(emoticon->transform()->parent(), UI::Screens::MarkerBottomScreen::Instance()->transform());
    EXPECT_TRUE(emoticon->BubbleIconHolder->activeSelf());
    ASSERT_TRUE(emoticon->ClickButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(emoticon->WorldPosition(), keeper->transform()->position() + (Engine::Vector3{0, 1.5f, 0}));

    // The lookout bubble: one page of 36 characters, 3.44 s, then gone.
    auto* lookout = Named<Game::Level::LevelActions::Npc::LevelActionShowSpeech>("Speech_Lookout");
    ASSERT_NE(lookout, nullptr);
    lookout->Execute();
    UI::Widgets::Markers::SpeechBubbleMarkerBehaviour* text = nullptr;
    // The emoticon is a bubble of the same type, so the speech bubble is found as the one that is
    // not the emoticon.
    for (auto* b : Engine::SceneManager::FindObjectsOfType<UI::Widgets::Markers::SpeechBubbleMarkerBehaviour>())
        if (b != emoticon) text = b;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text->text, "Over there, by the water. Follow me.");
    // 2.0 + 0.04 × 36 = 3.44 s, which is about 103.2 frames at 30 a second; the 105 steps below go
    // just past it.
    EXPECT_FLOAT_EQ(text->TimeOnScreen(), 2.0f + 0.04f * 36);
    // The handle can be asked whether the bubble still exists; the raw pointer must not be used
    // after the steps that remove it.
    Engine::Handle<UI::Widgets::Markers::SpeechBubbleMarkerBehaviour> gone(text);
    Step(105);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());

    // A click on the emoticon is a tap on the keeper: the player walks up and talks.
    LevelPlayerBehaviour* player = Hub()->GetPlayer();
    // The queue must be idle first, or the action found after the click could be an older one.
    ASSERT_EQ(player->GetActionQueue().GetCurrentAction(), nullptr);
    emoticon->ClickButton->Click();
    EXPECT_NE(player->GetActionQueue().GetCurrentAction(), nullptr);
    EXPECT_TRUE(StepUntil([] { return SaveLoadManager::IsLockedSaving(); })) << "the talk holds the saving lock";
}

TEST_F(StoryScene, ABubblePageShowsItsOwnTextElseItsLocalisedOneAndIsTimedByWhatItShows) {
    Enter();
    struct Case {
        std::optional<std::string> text;
        std::int32_t localizationId;
        std::string shown;
    };
    const std::string woods = "Lantern Woods, this way. Keep the light with you.";
    // A page's own text is shown if it has any; a missing text and an empty one both fall back to
    // the localised text of id 4.
    const Case cases[] = {
        {"Hi there", 0, "Hi there"},
        {"Own words", 4, "Own words"},  // unlike the popup, the page's own text wins
        {std::nullopt, 4, woods},
        {"", 4, woods},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Other bubbles may already be on screen, so the new one is found as the one missing from
        // this list.
        std::vector<UI::Widgets::Markers::SpeechBubbleMarkerBehaviour*> before =
            Engine::SceneManager::FindObjectsOfType<UI::Widgets::Markers::SpeechBubbleMarkerBehaviour>();
        TextData page;
        page.Text = c.text;
        page.LocalizationId = c.localizationId;
        GameLevelTalkUi().ShowSpeechBubble({2, 0, 2}, {page});
        UI::Widgets::Markers::SpeechBubbleMarkerBehaviour* bubble = nullptr;
        for (auto* b : Engine::SceneManager::FindObjectsOfType<UI::Widgets::Markers::SpeechBubbleMarkerBehaviour>())
            if (std::find(before.begin(), before.end(), b) == before.end()) bubble = b;
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->Text->text, c.shown);
        // "Hi there" has 8 characters and stays 2.32 s; the localised line has 49 and stays 3.96
        // s. The time thus also shows which text was measured.
        EXPECT_FLOAT_EQ(bubble->TimeOnScreen(), 2.0f + 0.04f * static_cast<float>(c.shown.size()));
        // Removed by hand, with a step after it, so the next case need not wait for the bubble to
        // time out.
        Engine::Destroy(bubble->gameObject());
        Step();
    }
}

TEST_F(StoryScene, HarbourAndStoryLevelsAreLinkedBothWays) {
    // This test does not go through Enter, so it sets the preference itself before stepping to the
    // first level.
    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 1);
    ASSERT_TRUE(StepUntil([] { return Ready("demo_01"); }));
    AppContext::StartGameLevel("demo_02", false, -1);
    ASSERT_TRUE(StepUntil([] { return Ready("demo_02"); }));
    // Only the way from demo_02 to story_01 is checked here, at tile (6, 7). The way back is
    // covered by the sequence test, which ends in demo_02 with the same entrance id.
    const auto gate = Hub()->GetEntrance(6, 7);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->EntranceToLevel, "story_01");
    EXPECT_EQ(gate->EntranceId, "story_gate");
}

}  // namespace
}  // namespace GameFlow
