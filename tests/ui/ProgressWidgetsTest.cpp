// The progress, quest and fame widgets in the first demo level: rank stars, the location
// summary, the quest panels, the quest badge, the fame counters, the camp marker and the
// reveal rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Numbers.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gamestate/commands/quest/QuestCommands.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/GameNotificationManager.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Components/ScriptableSequenceBehaviour.h"
#include "ui/Components/ScriptableSequenceIntegerValueBehaviour.h"
#include "ui/Popups/Dialogs/SettingsPopup.h"
#include "engine/scene/SceneManager.h"
#include "ui/Popups/FamePopupBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/MapScreen.h"
#include "ui/Widgets/SharedComponents/FameAnimationBehaviour.h"
#include "ui/Widgets/SharedComponents/FameAutohideBehaviour.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"
#include "ui/Widgets/SharedComponents/HideUIBehaviour.h"
#include "ui/Widgets/SharedComponents/IObjectiveInfoRow.h"
#include "ui/Widgets/SharedComponents/LevelRankBehaviour.h"
#include "ui/Widgets/SharedComponents/LocationSumaryPanelBehaviour.h"
#include "ui/Widgets/SharedComponents/OLD___QuestButtonBehaviur.h"
#include "ui/Widgets/SharedComponents/QuestDetailPanelBehaviour.h"
#include "ui/Widgets/SharedComponents/QuestIndicatorBehaviour.h"
#include "ui/Widgets/SharedComponents/QuestlineHeaderPanelBehaviour.h"

namespace {

using namespace UI::SharedComponents;
using Engine::GameObject;
using Model::Quests::QuestSeenData;

// An objective line that records what the quest panel asks of it.
class RecordingObjectiveRow : public Engine::Component, public IObjectiveInfoRow {
public:
    // Keeps the last id given. The initial -1 therefore means the panel did not assign an
    // objective to this row.
    void SetObjectiveId(std::int32_t objectiveId) override { objective = objectiveId; }
    // Separates the two ways of hiding, so a test can require the immediate one: 0 is not hidden,
    // 1 is hidden without the instant flag.
    void Hide(bool instant) override { hidden = instant ? 2 : 1; }
    std::int32_t objective = -1;
    int hidden = 0;  // 2: hidden at once
};

// Runs each test inside the first level, with real models and definitions. Some tests build a
// widget by hand and wire its fields, others look one up in the opened in-game screen or load it
// from a template; all then change the models and read the widget back.
class ProgressWidgetsTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
        // If the level did not start there may be no screen to look up. The test framework skips
        // the test body after a fatal failure in SetUp.
        if (HasFatalFailure()) return;
        screen = UI::Screens::IngameScreen::Opened();
    }
    static Models& M() { return *AppContext::Models; }
    // Puts the text on a child object of its own, so several texts can hang under one widget and
    // be checked apart.
    static Engine::Text* NewText(GameObject* parent, const char* name) {
        return GameObject::Create(name, parent->transform())->AddComponent<Engine::Text>();
    }
    static GameObject* NewChild(GameObject* parent, const char* name) { return GameObject::Create(name, parent->transform()); }
    // The location's level records, made when missing.
    static Model::Levels::LevelModel& LevelRecord(const std::string& name) {
        // A level that has not been played has no record, so it is started to create one and then
        // looked up again. Callers get the model's own record by reference and write dig counts
        // straight into it, which is how the tests set progress without digging. The named level's
        // record must be a LevelModel.
        auto* level = M().LevelsModel->GetLevel(name);
        if (level == nullptr) {
            M().LevelsModel->StartLevel(name);
            level = M().LevelsModel->GetLevel(name);
        }
        return *dynamic_cast<Model::Levels::LevelModel*>(level);
    }

    UI::Screens::IngameScreen* screen = nullptr;
};

TEST_F(ProgressWidgetsTest, RankStarsFillSeenStarsAtOnceAndAnimateNewOnes) {
    GameObject* root = GameObject::Create("Rank");
    auto* rank = root->AddComponent<LevelRankBehaviour>();
    std::vector<Engine::Animation*> clips;
    for (int i = 0; i < 3; ++i) {
        GameObject* star = NewChild(root, "Star");
        auto* animation = star->AddComponent<Engine::Animation>();
        // The clip is named "Fill", the name the checks look up, and lasts one second without
        // looping, so its speed alone decides when it ends.
        animation->clips = {Engine::AnimationClip{"Fill", 1.0f, false, {}}};
        animation->clip = "Fill";
        auto* behaviour = star->AddComponent<LevelRankStarBehaviour>();
        behaviour->RankAnimation = animation;
        rank->RankStars.push_back(behaviour);
        clips.push_back(animation);
    }
    // Location 1 has 54 tiles: 33 dug reach 60 %, rank 2.
    auto& demo01 = LevelRecord("demo_01");
    // 33 of 54 is 61.1 %, just over the 60 % mark, while 32 of 54 would be 59.3 % and fall short.
    demo01.TilesDigCount = 33;
    ASSERT_EQ(M().LevelsModel->GetLevelRankInLocation(1), 2);
    // Rank 1 is recorded as already seen. With rank 2 reached, the first star is old, the second
    // is new and the third is not earned.
    M().PlayerModel->AddLocationSeen(1, 1);

    // At this speed the one-second clip needs ten nanoseconds, so any real frame carries it to its
    // end.
    constexpr float INSTANT = 100'000'000.0f;
    struct Case {
        bool alwaysInstant;
        std::array<float, 3> speed;  // 0: not played
    };
    // The first case expects the old star at once and the new one at normal speed. The second
    // turns on IsAlwaysInstant and expects both at once. The unearned third star does not play in
    // either.
    for (const Case& c : {Case{false, {INSTANT, 1.0f, 0.0f}}, Case{true, {INSTANT, INSTANT, 0.0f}}}) {
        SCOPED_TRACE(c.alwaysInstant);
        // Clips are stopped between cases, so a clip found playing was started by the Init that
        // follows.
        for (auto* clip : clips) clip->Stop();
        rank->IsAlwaysInstant = c.alwaysInstant;
        rank->Init(1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(clips[i]->IsPlaying("Fill"), c.speed[i] != 0.0f) << "star " << i + 1;
            // The speed is compared only for stars expected to play; for the others 0 is a marker
            // and not a speed.
            if (c.speed[i] != 0.0f) {
                EXPECT_FLOAT_EQ(clips[i]->State("Fill")->speed, c.speed[i]) << "star " << i + 1;
            }
        }
    }
    // Lets the instant clips of the last case run out, since Init only starts them and no frame
    // has passed until now.
    Step(2);
    EXPECT_FALSE(clips[0]->IsPlaying("Fill")) << "an instant star is at its end after its first frame";
}

TEST_F(ProgressWidgetsTest, TheLocationSummaryCountsWithAndWithoutBlanksAndChecksWhatIsDone) {
    GameObject* root = GameObject::Create("Summary");
    auto* summary = root->AddComponent<LocationSumaryPanelBehaviour>();
    summary->TileCountText = NewText(root, "Tiles");
    // Builds a small stand-alone info entry with its own text, used for the two fixed counters.
    // The loot entries are instead made by the panel from the template.
    auto makeInfo = [&](const char* name) {
        GameObject* o = NewChild(root, name);
        auto* info = o->AddComponent<MaterialInfoBehaviour>();
        info->ProgressText = NewText(o, "Text");
        return info;
    };
    summary->ChestMaterialInfo = makeInfo("Chests");
    summary->PermanentTileMaterialInfo = makeInfo("Permanent");
    summary->MaterialHolder = NewChild(root, "Loot");
    summary->MaterialInfoTemplate = Engine::TemplateRef{"UI/Widgets/MaterialInfo"};
    summary->ChestsFinishCheckmark = NewChild(root, "ChestsDone");
    summary->TilesFinishCheckmark = NewChild(root, "TilesDone");
    summary->RewardsFinishCheckmark = NewChild(root, "RewardsDone");

    const auto& location = AppContext::Definitions->GetLocationDefinition(1);
    // The totals come from the demo definitions, and the expected texts below are built on them.
    // Changed data fails here first instead of as a puzzling text mismatch.
    ASSERT_EQ(location.GetTotalTilesInAllLevels(), 54);
    ASSERT_EQ(location.GetTotalChestsInAllLevels(), 2);
    ASSERT_EQ(location.GetTotalPermanentTilesInAllLevels(), 10);
    auto& demo01 = LevelRecord("demo_01");
    struct Case {
        int dug, chests, permanent;
        std::string tiles, chestText, permanentText;
        bool tilesDone, chestsDone;
    };
    // One case is part way and one is complete. The tile count is written with spaces around the
    // slash, "20 / 54", and the chest and permanent counts without, "1/2".
    for (const Case& c : {Case{20, 1, 0, "20 / 54", "1/2", "0/10", false, false},
                          Case{54, 2, 10, "54 / 54", "2/2", "10/10", true, true}}) {
        SCOPED_TRACE(c.tiles);
        demo01.TilesDigCount = c.dug;
        demo01.ChestsDigCount = c.chests;
        demo01.TilesPermanentDigCount = c.permanent;
        // The same panel is filled twice, so the second case also proves that old texts,
        // checkmarks and loot rows are replaced.
        summary->Init(1);
        EXPECT_EQ(summary->TileCountText->text, c.tiles);
        EXPECT_EQ(summary->ChestMaterialInfo->ProgressText->text, c.chestText);
        EXPECT_EQ(summary->PermanentTileMaterialInfo->ProgressText->text, c.permanentText);
        EXPECT_EQ(summary->TilesFinishCheckmark->activeSelf(), c.tilesDone);
        EXPECT_EQ(summary->ChestsFinishCheckmark->activeSelf(), c.chestsDone);
        EXPECT_FALSE(summary->RewardsFinishCheckmark->activeSelf()) << "quest 201 is not finished";
    }
    // A frame passes before the rows are counted, so that those dropped by the second Init have
    // left the hierarchy.
    Step(1);
    // Passing true includes inactive children, so a leftover row that was merely hidden would be
    // counted too.
    const auto rows = summary->MaterialHolder->GetComponentsInChildren<MaterialInfoBehaviour>(true);
    ASSERT_EQ(rows.size(), location.Loots.size()) << "the rows of the first Init are gone";
    EXPECT_EQ(rows.front()->ProgressText->text, std::to_string(location.Loots.front().Amount));
}

TEST_F(ProgressWidgetsTest, TheQuestDetailFillsTheActiveStepAndHidesTheObjectiveRowsItDoesNotUse) {
    GameObject* root = GameObject::Create("Detail");
    auto* detail = root->AddComponent<QuestDetailPanelBehaviour>();
    detail->NameText = NewText(root, "Name");
    detail->DescText = NewText(root, "Desc");
    detail->RewardContentHolder = NewChild(root, "Rewards");
    detail->RewardMaterialInfo = Engine::TemplateRef{"UI/Widgets/MaterialInfo"};
    std::vector<RecordingObjectiveRow*> rows;
    // Three rows for a quest step that uses one, which leaves two for the panel to hide.
    for (int i = 0; i < 3; ++i) {
        rows.push_back(NewChild(root, "Objective")->AddComponent<RecordingObjectiveRow>());
        detail->ObjectiveInfos.push_back(rows.back());
    }
    // A fourth row carries a plain image that does not implement IObjectiveInfoRow. The panel
    // cannot call Hide on it and has to switch the object off.
    GameObject* plain = NewChild(root, "PlainRow");
    detail->ObjectiveInfos.push_back(plain->AddComponent<Engine::Image>());
    GameObject* background = NewChild(root, "Background");
    auto* tint = background->AddComponent<QuestlineBackgroundPanelBehaviour>();
    tint->BgImage = background->AddComponent<Engine::Image>();
    detail->QuestlineBackgroundPanel = tint;

    detail->Init(201);
    EXPECT_EQ(detail->NameText->text, "Candles for the Lighthouse");
    EXPECT_EQ(detail->DescText->text, "The lighthouse needs candles.");
    // The active step has one objective, so the first row receives its id and is not told to hide.
    EXPECT_EQ(rows[0]->objective, 20111);
    EXPECT_EQ(rows[0]->hidden, 0);
    for (int i : {1, 2}) {
        EXPECT_EQ(rows[i]->objective, -1);
        EXPECT_EQ(rows[i]->hidden, 2) << "row " << i << " hidden at once";
    }
    EXPECT_FALSE(plain->activeSelf()) << "a row without the objective line is simply hidden";
    const auto rewards = detail->RewardContentHolder->GetComponentsInChildren<MaterialInfoBehaviour>(true);
    // The quest gives two rewards, shown in order with their amounts as text.
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->ProgressText->text, "50");
    EXPECT_EQ(rewards[1]->ProgressText->text, "20");
    // Questline 20 is coloured #3A6EA5.
    EXPECT_EQ(tint->BgImage->color, (Engine::Color{0x3A / 255.0f, 0x6E / 255.0f, 0xA5 / 255.0f, 0.75f}));
    // White is set first, so a panel that wrongly reset or recoloured the image for the unknown
    // questline would show.
    tint->BgImage->color = Engine::Color::White();
    tint->Init(999);
    EXPECT_EQ(tint->BgImage->color, Engine::Color::White()) << "a questline without data leaves the tint";

    GameObject* header = GameObject::Create("Header");
    auto* panel = header->AddComponent<QuestlineHeaderPanelBehaviour>();
    panel->DescriptionText = NewText(header, "Description");
    panel->Image = header->AddComponent<Engine::Image>();
    // The header is given the same background panel as the quest detail, so its Init recolours the
    // image already used above, this time for questline 21.
    panel->QuestlineBackgroundPanel = tint;
    panel->Init(21);
    EXPECT_EQ(panel->DescriptionText->text, "Something stirs behind the manor's stopped clocks.");
    EXPECT_NE(panel->Image->sprite, nullptr);
    EXPECT_EQ(tint->BgImage->color, (Engine::Color{0x6B / 255.0f, 0x2D / 255.0f, 0x5C / 255.0f, 0.75f}));
}

TEST_F(ProgressWidgetsTest, TheHudQuestBadgeShowsUntilTheFirstPlayableQuestIsVisited) {
    // Searched with inactive objects included, because the badge may be hidden at this point.
    auto* badge = screen->gameObject()->GetComponentInChildren<QuestIndicatorBehaviour>(true);
    ASSERT_NE(badge, nullptr);
    // Confirms that the badge found is the one on the quest button, since the search would accept
    // any indicator on the screen.
    ASSERT_EQ(badge->transform()->parent()->gameObject()->name(), "QuestButton");
    const auto playable = M().QuestsModel->GetAllPlayableQuestsWithoutProgress();
    // The test depends on a single playable quest: once that one is visited, no other can keep the
    // badge lit.
    ASSERT_EQ(playable.size(), 1u);
    const int quest = playable.front()->GetDefId();

    GameObject* button = GameObject::Create("OldQuestButton");
    // The object stays inactive while its component is added and wired, so that code run on
    // activation finds the indicator and button in place.
    button->SetActive(false);
    auto* old = button->AddComponent<OLD___QuestButtonBehaviur>();
    old->QuestIndicator = NewChild(button, "Indicator");
    old->Button = button->AddComponent<Engine::Button>();
    button->SetActive(true);
    Step(1);

    // From here to the end of the test this local type hides the fixture's Step function, so
    // frames have to be stepped before it is declared.
    struct Step {
        const char* what;
        QuestSeenData::State seen;
        bool shown;
    };
    for (const Step& step : {Step{"never seen", QuestSeenData::State::NotSeen, true},
                             Step{"seen on the map", QuestSeenData::State::SeenOnMap, true},
                             Step{"visited", QuestSeenData::State::Visited, false}}) {
        SCOPED_TRACE(step.what);
        // NotSeen is the starting state, so there is no command to send for it. The later states
        // build on one another in the order listed.
        if (step.seen != QuestSeenData::State::NotSeen) Commands::Quest::QuestSeenCommand(quest, step.seen);
        // No frame is stepped after the command, so both badges have to react to the model's
        // change at once.
        EXPECT_EQ(badge->IndicatorImage->gameObject()->activeSelf(), step.shown);
        EXPECT_TRUE(button->activeSelf()) << "the actual questline's quest is playable";
        EXPECT_EQ(old->QuestIndicator->activeSelf(), step.shown);
    }
    // The number of log lines is remembered before the click, so the search covers only what the
    // click wrote.
    const int from = static_cast<int>(lines.size());
    old->Button->Click();
    EXPECT_NE(LineOf("quest popup: quest " + std::to_string(OLD___QuestButtonBehaviur::PlayableActualQuestId()), from), -1);
}

// Follows one display of the HUD counter: a change of fame while popups are open is held back,
// then shown in one pulse after they close, with the text switched during the pulse.
TEST_F(ProgressWidgetsTest, TheHudFameCounterWaitsForThePopupsAndPulsesOnceToTheLatestFame) {
    auto* fame = screen->gameObject()->GetComponentInChildren<FameAutohideBehaviour>(true);
    ASSERT_NE(fame, nullptr);
    ASSERT_TRUE(fame->HasHideAnimation);
    EXPECT_FALSE(fame->gameObject()->activeSelf()) << "revealed by the first finished quest";
    M().PlayerModel->AddHappenedEvent(HappenedEventId::FIRST_QUEST_COMPLETE);
    ASSERT_TRUE(fame->gameObject()->activeSelf());
    // Reads the fame afresh at every call, so the same helper gives the expected text both before
    // and after the changes.
    auto fameText = [] { return Engine::Numbers::Format(M().PlayerModel->GetFame()); };
    EXPECT_EQ(fame->FameText->text, fameText());
    // The old text is kept to detect two moments: that nothing changed while waiting, and later
    // the frame in which the new value appears.
    const std::string before = fame->FameText->text;

    // The event is raised by hand without a change of fame, so the formatted text equals the one
    // already shown.
    M().PlayerModel->GetEvents().OnFameChanged.Raise();
    EXPECT_FALSE(fame->IsWaitingUntilAllPopupsClosed()) << "the same text starts nothing";

    auto* settings = UI::Popups::PopupManager::GetPopup<UI::Popups::SettingsPopup::SettingsPopup>();
    settings->Init(std::make_shared<UI::Popups::SettingsPopup::SettingsPopupConfig>());
    ASSERT_GT(UI::Popups::PopupBase::GetOpenedPopupsCount(), 0);
    // Material 5 counts as fame. Two additions of 10 and 5 arrive while the popup is open, and
    // they must end as one display of the sum.
    M().PlayerModel->AddMaterialToInventory(5, 10, true, true);
    M().PlayerModel->AddMaterialToInventory(5, 5, true, true);
    // Thirty frames give the counter ample time to start if it did not wait for the popup.
    Step(30);
    EXPECT_TRUE(fame->IsWaitingUntilAllPopupsClosed());
    EXPECT_FALSE(fame->IsShowing());
    EXPECT_EQ(fame->FameText->text, before);

    settings->ClosePopup();
    // The fame changes also opened the fame popup; the counter waits for it too.
    for (auto* popup : Engine::SceneManager::FindObjectsOfType<UI::Popups::FamePopupBehaviour>()) popup->ClosePopup();
    // Waits for the display to begin instead of counting frames, so the test does not depend on
    // how soon the counter notices that the popups are gone.
    ASSERT_TRUE(StepUntil([&] { return fame->IsShowing(); }));
    EXPECT_FALSE(fame->IsWaitingUntilAllPopupsClosed());
    float peak = 1.0f;
    ASSERT_TRUE(StepUntil([&] {
        // The scale is sampled before the text is compared, so the frame in which the text changes
        // is included in the peak.
        peak = std::max(peak, fame->FameText->transform()->localScale().x);
        return fame->FameText->text != before;
    }));
    EXPECT_EQ(fame->FameText->text, fameText()) << "the latest fame, once";
    // The pulse starts from a scale of 1, so a peak above 1.3 shows that the text did not change
    // before the counter had grown.
    EXPECT_GT(peak, 1.3f) << "shown at the pulse's peak";
    ASSERT_TRUE(StepUntil([&] { return !fame->IsShowing(); }));
}

TEST_F(ProgressWidgetsTest, TheMapFameCounterCountsFromTheLastFameShownOnTheMap) {
    // The last fame shown on the map is static and outlives a test, so it is cleared to make the
    // first visit start from 0.
    FameAnimationBehaviour::ResetLastSeenFameOnMap();
    // A fractional amount is added on purpose to involve rounding. The cast in the next line drops
    // the fraction, so with no fame beforehand 42.7 gives a target of 42.
    M().PlayerModel->AddMaterialToInventory(5, 42.7f, true, true);
    const int target = static_cast<int>(M().PlayerModel->GetMaterialCountInInventory(5));
    GameObject* root = GameObject::Create("MapFame");
    // Kept inactive while the parts are wired, because the counter acts on activation; the visits
    // below consist of switching this object on and off.
    root->SetActive(false);
    auto* counter = root->AddComponent<FameAnimationBehaviour>();
    counter->FameValueText = NewText(root, "Value");
    GameObject* sequenceObject = NewChild(root, "Sequence");
    auto* sequence = sequenceObject->AddComponent<UI::Components::ScriptableSequenceBehaviour>();
    // The sequence starts disabled, so finding it enabled later means that the counter has started
    // a count.
    sequence->SetEnabled(false);
    auto* value = sequenceObject->AddComponent<UI::Components::ScriptableSequenceIntegerValueBehaviour>();
    value->UITextElement = counter->FameValueText;
    // The value element is needed in two places: in the sequence, which runs it, and on the
    // counter, which sets it up.
    sequence->Elements.push_back(value);
    counter->Sequence = sequence;
    counter->SequenceValueElement = value;

    struct Visit {
        const char* what;
        std::string shownFirst;
        bool counts;
    };
    // The first visit has something to count and begins at "0". The second finds the fame
    // unchanged and shows the target straight away with no count.
    for (const Visit& visit : {Visit{"first visit", "0", true}, Visit{"again without change", std::to_string(target), false}}) {
        SCOPED_TRACE(visit.what);
        // Switched off again before each visit, or the second would still see the sequence enabled
        // by the first.
        sequence->SetEnabled(false);
        root->SetActive(true);
        EXPECT_EQ(counter->FameValueText->text, visit.shownFirst);
        EXPECT_EQ(sequence->enabled(), visit.counts);
        if (visit.counts) {
            // Checked only when a count starts, since an unused sequence need not have been given
            // a starting value.
            EXPECT_EQ(value->CurrentValue(), 0);
        }
        // The shown fame is recorded on activation, before a frame of the count has run, so
        // leaving the map early does not repeat it.
        EXPECT_EQ(FameAnimationBehaviour::LastSeenFameOnMap(), target);
        root->SetActive(false);
    }
}

TEST_F(ProgressWidgetsTest, TheRevealRuleWaitsForEveryConditionThenFollowsLevelOrCamp) {
    GameObject* element = GameObject::Create("Revealed");
    auto* reveal = element->AddComponent<HideUIBehaviour>();
    // Both events have to have happened before the element may show. With VisibleInLevel off,
    // being in a level hides it even then.
    reveal->Conditions = {HappenedEventId::FIRST_LEVEL_UP, HappenedEventId::FIRST_QUEST_COMPLETE};
    reveal->VisibleInLevel = false;
    Step(1);
    EXPECT_FALSE(element->activeSelf());
    auto& player = *M().PlayerModel;
    player.AddHappenedEvent(HappenedEventId::FIRST_LEVEL_UP);
    // The change event is raised explicitly after each change to the player, so the rule is
    // evaluated at a known point and no frame is needed.
    player.Events.OnHappenedEventsChanged.Raise();
    EXPECT_FALSE(element->activeSelf()) << "one of two";
    player.AddHappenedEvent(HappenedEventId::FIRST_QUEST_COMPLETE);
    player.Events.OnHappenedEventsChanged.Raise();
    EXPECT_FALSE(element->activeSelf()) << "in a level, which it is not shown in";
    // Without a current level the game counts as being on the map or in the camp, which removes
    // the last thing keeping the element hidden.
    M().LevelsModel->ClearCurrentLevel();
    player.Events.OnHappenedEventsChanged.Raise();
    EXPECT_TRUE(element->activeSelf()) << "on the map or in the camp, still listening while hidden";

    // The rule works in both directions: taking a condition away hides an element that was already
    // revealed.
    player.RemoveHappenedEvent(HappenedEventId::FIRST_LEVEL_UP);
    player.Events.OnHappenedEventsChanged.Raise();
    EXPECT_FALSE(element->activeSelf());
    Constants::DEBUG_SHOW_ALL_HIDDEN_UI = true;
    // Changing the switch raises no event, so the rule has to be run by hand.
    reveal->Refresh();
    EXPECT_TRUE(element->activeSelf()) << "the developer switch shows everything";
    // The switch is global and would reveal hidden elements in later tests. The check above is
    // non-fatal, so this line is reached even when it fails.
    Constants::DEBUG_SHOW_ALL_HIDDEN_UI = false;
}

TEST_F(ProgressWidgetsTest, TheCampMarkerShowsForItsNotificationUnlessHiddenByOverride) {
    // Inactive objects are included because the marker is hidden in a new game, as the next check
    // requires.
    auto* marker = screen->gameObject()->GetComponentInChildren<GameNotificationBehaviour>(true);
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->gameObject()->activeSelf()) << "no notification in a new game";
    auto& manager = *AppContext::GameNotificationManager;
    // The event and one unit of material 600 together set up the chest notification; the manager
    // picks it up at the Refresh below.
    M().PlayerModel->AddHappenedEvent(HappenedEventId::OUT_OF_ENERGY);
    M().PlayerModel->AddMaterialToInventory(600, 1, true, true);
    manager.Refresh();
    // A fatal check, because the marker's state says nothing if a different notification is
    // active.
    ASSERT_EQ(manager.GetActiveGameNotificationType(), GameNotificationType::CHEST_OPEN);
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    marker->SetHiddenByOverride(true);
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    // The override is lifted first, so the marker's being hidden in the last check comes from its
    // list of types alone.
    marker->SetHiddenByOverride(false);
    // The chest notification is still active. The marker applies its new list at once, with no
    // refresh of the manager.
    marker->SetGameNotificationTypes({GameNotificationType::SPIRIT_SUMMON});
    EXPECT_FALSE(marker->gameObject()->activeSelf()) << "a notification it does not list";
}

}  // namespace

namespace {

// Complements the tests that wire the panels by hand: here the shipped templates are loaded, so a
// reference missing from a template shows up.
TEST_F(ProgressWidgetsTest, ThePanelTemplatesLoadWithEveryReferenceAndFillForTheDemoQuest) {
    GameObject* summaryObject = Engine::Instantiate(Engine::TemplateRef{"UI/Widgets/LocationSummaryPanel"}, screen->transform());
    ASSERT_NE(summaryObject, nullptr);
    auto* summary = summaryObject->GetComponent<LocationSumaryPanelBehaviour>();
    ASSERT_NE(summary, nullptr);
    // These are required before Init, because the checks below go through them and would follow a
    // null pointer.
    ASSERT_TRUE(summary->LevelRank && summary->TileCountText && summary->ChestMaterialInfo && summary->PermanentTileMaterialInfo &&
                summary->MaterialHolder && summary->ChestsFinishCheckmark && summary->TilesFinishCheckmark &&
                summary->RewardsFinishCheckmark);
    EXPECT_EQ(summary->LevelRank->RankStars.size(), 3u);
    summary->Init(1);
    // The dug count is read from the model instead of being fixed, since the level may already
    // have dug tiles when the test begins.
    const int dug = M().LevelsModel->GetDigTilesInLocation(1);
    EXPECT_EQ(summary->TileCountText->text, std::to_string(dug) + " / 54");
    // One row for each loot entry of the location, with hidden rows included in the count.
    EXPECT_EQ(summary->MaterialHolder->GetComponentsInChildren<MaterialInfoBehaviour>(true).size(),
              AppContext::Definitions->GetLocationDefinition(1).Loots.size());

    GameObject* detailObject = Engine::Instantiate(Engine::TemplateRef{"UI/Widgets/QuestDetailPanel"}, screen->transform());
    auto* detail = detailObject->GetComponent<QuestDetailPanelBehaviour>();
    ASSERT_NE(detail, nullptr);
    // The template has three rows and this quest's step uses one, so the other two end up switched
    // off.
    ASSERT_EQ(detail->ObjectiveInfos.size(), 3u);
    detail->Init(201);
    EXPECT_EQ(detail->NameText->text, "Candles for the Lighthouse");
    EXPECT_TRUE(detail->ObjectiveInfos[0]->gameObject()->activeSelf());
    EXPECT_FALSE(detail->ObjectiveInfos[1]->gameObject()->activeSelf());
    EXPECT_FALSE(detail->ObjectiveInfos[2]->gameObject()->activeSelf());

    GameObject* headerObject = Engine::Instantiate(Engine::TemplateRef{"UI/Widgets/QuestlineHeaderPanel"}, screen->transform());
    auto* header = headerObject->GetComponent<QuestlineHeaderPanelBehaviour>();
    ASSERT_NE(header, nullptr);
    header->Init(20);
    EXPECT_EQ(header->DescriptionText->text, "Bring the old lighthouse back to life.");
    EXPECT_FLOAT_EQ(header->QuestlineBackgroundPanel->BgImage->color.a, 0.75f);

    GameObject* rankObject = Engine::Instantiate(Engine::TemplateRef{"UI/Widgets/LevelRank"}, screen->transform());
    auto* rank = rankObject->GetComponent<LevelRankBehaviour>();
    ASSERT_NE(rank, nullptr);
    ASSERT_EQ(rank->RankStars.size(), 3u);
    // 6 of 54 tiles is about 11 %, enough for the first star but not the second.
    LevelRecord("demo_01").TilesDigCount = 6;
    rank->Init(1);
    EXPECT_TRUE(rank->RankStars[0]->RankAnimation->IsPlaying("Fill"));
    EXPECT_FALSE(rank->RankStars[1]->RankAnimation->IsPlaying("Fill"));
}

}  // namespace

namespace {

// Checks the same counter as the hand-wired test, but in the real map screen, where opening the
// screen takes the place of switching the object on.
TEST_F(ProgressWidgetsTest, TheMapScreensFameCounterCountsUpOnTheFirstMapVisit) {
    FameAnimationBehaviour::ResetLastSeenFameOnMap();
    // Added before leaving the level, so the map opens with 30 fame that it has not shown yet.
    M().PlayerModel->AddMaterialToInventory(5, 30, true, true);
    AppContext::StartMap(false);
    // Changing to the map takes several frames, so the counter is looked up only once the screen
    // reports itself open.
    ASSERT_TRUE(StepUntil([] { return IsOpen<UI::Screens::MapScreen>(); }));
    auto* counter = Find<FameAnimationBehaviour>();
    ASSERT_NE(counter, nullptr);
    // The target is already recorded while the count is still running, as the enabled sequence in
    // the next check shows.
    EXPECT_EQ(FameAnimationBehaviour::LastSeenFameOnMap(), 30);
    EXPECT_TRUE(counter->Sequence->enabled());
    // Waits for the text to arrive at the target, which proves that the sequence really drives
    // this text to its end.
    ASSERT_TRUE(StepUntil([&] { return counter->FameValueText->text == "30"; }));
}

}  // namespace
