// The small UI components: snap maths and settle events, sequences, fades, the text reveal,
// the aspect match, the state machine and the paging popup's selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/Constants.h"
#include "ui/Components/AnimateAlphaBehaviour.h"
#include "ui/Components/CanvasAspectMatcher.h"
#include "ui/Components/OnlyInDevModeBehaviour.h"
#include "ui/Components/ScriptableSequenceBehaviour.h"
#include "ui/Components/ScriptableSequenceElementBehaviour.h"
#include "ui/Components/SnapScrollBehaviour.h"
#include "ui/Components/SnapScrollHorizontalBehaviour.h"
#include "ui/Components/StateMachineComponent.h"
#include "ui/Components/TextWriterAnimBehaviour.h"
#include "ui/Popups/ScrollableScreenPopupBehaviour.h"

namespace {

using namespace UI::Components;
using Engine::GameObject;

// Resets the engine around a test, gathers logged errors in errors, and builds a five-element
// strip whose settle events land in settled. The listener and the snap callback both capture the
// fixture, so neither may be called after it is gone.
class BuildingBlocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Boot();
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Log::SetStderrEnabled(false);
        // Keeps error lines only, so a test can compare the whole list with the one message it
        // expects and ordinary log lines do not disturb it.
        _token = Engine::Log::AddListener([this](const std::string& message, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it has to go before the fixture does.
        Engine::Log::RemoveListener(_token);
        Engine::Log::SetStderrEnabled(true);
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        // Puts back what tests change in Constants, such as the dev mode that the aspect matcher
        // test turns on.
        Constants::ResetRuntimeState();
    }
    // Advances the engine by whole frames. The tests below reckon a frame as 1/30 s: 0.5 s is 15
    // frames and 0.2 s is six.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Runtime::Step();
    }
    // A 350-wide view over five 350-wide elements, its own dragging off.
    SnapScrollHorizontalBehaviour* MakeSnapScroll() {
        GameObject* view = GameObject::Create("View");
        view->AddComponent<Engine::RectTransform>()->sizeDelta = {350, 100};
        GameObject* content = GameObject::Create("Content", view->transform());
        auto* contentRect = content->AddComponent<Engine::RectTransform>();
        // Five elements of 350 make 1750, so element i rests at x = -350 * i and the last one at
        // -1400.
        contentRect->sizeDelta = {1750, 100};
        auto* scrollRect = view->AddComponent<Engine::ScrollRect>();
        scrollRect->content = contentRect;
        // With the scroll rect switched off, the content moves only where a test or the snap
        // component puts it.
        scrollRect->SetEnabled(false);
        auto* snap = view->AddComponent<SnapScrollHorizontalBehaviour>();
        snap->OnSnapPositionChanged.Add([this](int index) { settled.push_back(index); });
        // The local rect pointer is stored in the field so that tests can move the strip by hand;
        // the field stays null until this helper has run.
        this->content = contentRect;
        return snap;
    }

    std::vector<std::string> errors;
    // Indices from OnSnapPositionChanged, in the order raised; its size tells how many settle
    // events there were.
    std::vector<int> settled;
    Engine::RectTransform* content = nullptr;

private:
    Engine::Log::Token _token = 0;
};

TEST_F(BuildingBlocksTest, SnapPositionsAndTheClosestElementRoundHalvesToEven) {
    auto* snap = MakeSnapScroll();
    EXPECT_FLOAT_EQ(snap->ElementPosition(0), 0.0f);
    EXPECT_FLOAT_EQ(snap->ElementPosition(2), -700.0f);
    struct Case {
        float x;
        int closest;
    };
    for (const Case& c : {Case{-520, 1}, Case{-525, 2}, Case{-175, 0}, Case{-875, 2}, Case{400, 0}, Case{-5000, 4}})
        EXPECT_EQ(snap->ClosestElement(c.x), c.closest) << c.x;
}

// The strip is placed at -520 before the drag begins and not moved during it, so it is released at
// rest. -520 / 350 is about 1.49, which makes element 1 the closest, at -350.
TEST_F(BuildingBlocksTest, AReleasedDragSettlesOnTheClosestElementAndRaisesOnce) {
    auto* snap = MakeSnapScroll();
    Engine::PointerEventData drag;
    content->anchoredPosition.x = -520;
    snap->OnBeginDrag(drag);
    Step(1);
    snap->OnEndDrag(drag);
    // Releasing does not pick the target itself; that happens on the next frame, which is when the
    // event is raised.
    EXPECT_EQ(snap->CurrentState(), SnapScrollBehaviour::State::FreeSpin);
    Step(1);
    EXPECT_EQ(settled, std::vector<int>{1});
    // Three seconds give the easing time to reach the element, and the event count must not grow
    // meanwhile.
    Step(90);
    EXPECT_NEAR(content->anchoredPosition.x, -350.0f, 0.5f);
    EXPECT_EQ(settled.size(), 1u) << "no event while it eases";

    // Index 9 is beyond the last element and is brought down to 4, whose position is 4 * -350 =
    // -1400.
    snap->ScrollToTargetIndex(9);
    EXPECT_EQ(snap->TargetIndex(), 4);
    Step(120);
    EXPECT_NEAR(content->anchoredPosition.x, -1400.0f, 0.5f);
    EXPECT_EQ(settled.size(), 1u) << "scrolling to an index raises nothing";
}

// Unlike the drag above, this one moves the strip between begin and end, so it is released with
// speed. It goes right past element 0, where x would be positive, and must come back to 0 with a
// single event.
TEST_F(BuildingBlocksTest, AFlingPastTheEndStopsThereAndSettlesOnce) {
    auto* snap = MakeSnapScroll();
    Engine::PointerEventData drag;
    snap->OnBeginDrag(drag);
    content->anchoredPosition.x = 100;  // flung to the right in one frame
    Step(1);
    snap->OnEndDrag(drag);
    Step(120);
    EXPECT_EQ(settled, std::vector<int>{0});
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 0.5f);
}

// Notes the frame number of a run, so the test can measure the gaps between elements. The runs
// pointer must be set before the sequence starts, as Run writes through it.
class RecordingElement : public ScriptableSequenceElementBehaviour {
public:
    std::vector<int>* runs = nullptr;
    void Run() override { runs->push_back(Engine::Time::frameCount); }
};

// The delays 0.5, 0 and 1.0 s are counted from the start of the sequence as running sums: 0.5 s is
// frame 15, and 1.5 s is frame 45. The second element adds no time but still waits for the next
// frame, since one frame runs at most one element.
TEST_F(BuildingBlocksTest, ASequenceRunsOneElementAFrameWithDelaysAddingUp) {
    GameObject* holder = GameObject::Create("Sequence");
    std::vector<int> runs;
    auto* sequence = holder->AddComponent<ScriptableSequenceBehaviour>();
    // Kept off while the elements are attached, so the timing starts at the later
    // SetEnabled(true), right after the start frame is noted.
    sequence->SetEnabled(false);
    for (float delay : {0.5f, 0.0f, 1.0f}) {
        auto* element = holder->AddComponent<RecordingElement>();
        element->DelayInSeconds = delay;
        element->runs = &runs;
        sequence->Elements.emplace_back(element);
    }
    const int start = Engine::Time::frameCount;
    sequence->SetEnabled(true);
    Step(60);
    ASSERT_EQ(runs.size(), 3u);
    // Frame times add up in floats, so "at or after" may land one frame late.
    EXPECT_NEAR(runs[0] - start, 15, 1) << "the first frame at or after 0.5 s";
    EXPECT_EQ(runs[1], runs[0] + 1);
    EXPECT_NEAR(runs[2] - start, 45, 1);
    EXPECT_FALSE(sequence->enabled());
    // A finished sequence switches itself off, so enabling it is enough for a new round. Sixteen
    // frames reach the first element again but not the second, hence four runs and not five.
    sequence->SetEnabled(true);
    Step(16);
    EXPECT_EQ(runs.size(), 4u) << "enabled again, it starts over";
}

TEST_F(BuildingBlocksTest, AFadeTowardsItsTargetIsStartedOnceAndAFadedOutObjectComesBack) {
    GameObject* object = GameObject::Create("Faded");
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0.0f;
    auto* fader = object->AddComponent<AnimateAlphaBehaviour>();
    fader->CanvasGroup = group;
    fader->DisableSceneObject = true;
    // The component takes its target from the group on its first frame, so the group's alpha of 0
    // has to be set before this step.
    Step(1);
    EXPECT_FLOAT_EQ(fader->TargetAlpha(), 0.0f) << "taken from the group when it starts";
    fader->AnimateAlpha(AnimationAlphaType::FadeIn, 0.5f);
    Step(5);
    const float midway = group->alpha;
    fader->AnimateAlpha(AnimationAlphaType::FadeIn, 0.5f);  // already on its way: nothing new
    // 5 + 11 = 16 frames cover the 15 of a half-second fade. Had the second call started the fade
    // afresh, it would have 11 of its 15 frames behind it and the alpha would still be short of 1.
    Step(11);
    EXPECT_GT(midway, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "the first fade ends on time";

    // A duration of 0 takes effect inside the call, with no frame in between; because
    // DisableSceneObject is set, the object also goes inactive at once.
    fader->AnimateAlpha(AnimationAlphaType::FadeOut, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(object->activeSelf());
    // The target is already 0, yet the call still wakes the object; the alpha must stay 0, so
    // nothing flashes up.
    fader->AnimateAlpha(AnimationAlphaType::FadeOut, 0.5f);
    EXPECT_TRUE(object->activeSelf()) << "every call activates first";
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(BuildingBlocksTest, TheTextRevealShowsAWordAFifthOfASecondAndKeepsTagsWhole) {
    GameObject* object = GameObject::Create("Writer");
    auto* text = object->AddComponent<Engine::Text>();
    text->text = "one two three";
    auto* writer = object->AddComponent<TextWriterAnimBehaviour>();
    // Init takes over the text and blanks it; the words then come back one by one.
    writer->Init(text);
    EXPECT_EQ(text->text, "");
    // Frames until the text changes: 0.2 s each (six frames, or seven as float times add up).
    auto nextChange = [&] {
        const std::string before = text->text;
        int frames = 0;
        // The limit of 20 frames ends the wait when the text stops changing, so a broken reveal
        // fails the check instead of hanging the test.
        while (text->text == before && frames < 20) {
            Step(1);
            ++frames;
        }
        return frames;
    };
    EXPECT_NEAR(nextChange(), 6, 1);
    EXPECT_EQ(text->text, "one ");
    EXPECT_FALSE(writer->IsFinished());
    EXPECT_NEAR(nextChange(), 6, 1);
    EXPECT_EQ(text->text, "one two ");
    // IsFinished turns true while the last word is still to be shown: it follows the index and not
    // the visible text. One more change brings "three", with a space after it as after the other
    // words.
    EXPECT_TRUE(writer->IsFinished()) << "the index reached the last word";
    EXPECT_NEAR(nextChange(), 6, 1);
    EXPECT_EQ(text->text, "one two three ");

    struct Case {
        std::vector<std::string> words;
        std::size_t shown, next;
    };
    // Plain words advance by one, 0 to 1. A bold tag opened in word 1 and closed in word 2 moves
    // the index to 2 in one go. A tag that never closes stops at the last index, 2 of three words,
    // and an index already at the end stays there, 1 to 1.
    for (const Case& c : {Case{{"a", "b", "c"}, 0, 1}, Case{{"a", "<b>bold", "text</b>", "c"}, 0, 2},
                          Case{{"a", "<color=#f00>red</color>", "c"}, 0, 2}, Case{{"a", "<b>never", "closed"}, 0, 2},
                          Case{{"a", "b"}, 1, 1}}) {
        EXPECT_EQ(TextWriterAnimBehaviour::NextIndex(c.words, c.shown), c.next) << c.words[1];
    }
}

// The reference is 1920 / 1080, about 1.78. A 2160 x 1080 screen has a ratio of 2.0, which is
// wider and gives 1, matching height; 1620 x 1080 has 1.5 and gives 0.
TEST_F(BuildingBlocksTest, TheAspectMatcherMatchesHeightOnWideScreens) {
    EXPECT_EQ(CanvasAspectMatcher::MatchFor(2160, 1080, 1920, 1080), 1.0f);
    EXPECT_EQ(CanvasAspectMatcher::MatchFor(1620, 1080, 1920, 1080), 0.0f);

    GameObject* label = GameObject::Create("DevOnly");
    label->AddComponent<OnlyInDevModeBehaviour>();
    EXPECT_FALSE(label->activeSelf());
    // The label hides as soon as the component is added with dev mode off, and the switch brings
    // it back without a frame, so the inactive object must still hear of the change.
    Constants::SetDevMode(true);
    EXPECT_TRUE(label->activeSelf());
}

TEST_F(BuildingBlocksTest, StatesOfOneNameApplyInOrderAndUnknownNamesOnlyLog) {
    GameObject* holder = GameObject::Create("States");
    GameObject* a = GameObject::Create("A", holder->transform());
    auto* graphic = GameObject::Create("G", holder->transform())->AddComponent<Engine::Image>();
    auto* button = GameObject::Create("B", holder->transform())->AddComponent<Engine::Button>();
    auto* machine = holder->AddComponent<StateMachineComponent>();
    StateMachineComponent::HierarchyState off;
    // The first entry switches the object off and the second, of the same name, switches it on.
    // The result shows that both entries are applied, in list order, and the button stays disabled
    // because the second entry does not mention it.
    off.Name = "Off";
    off.ObjectsToDisable = {a};
    off.SelectablesToDisable = {button};
    off.StateColor = {1, 0, 0, 1};
    off.ObjectsToColorize = {graphic};  // the old form wins over colorizers
    // Green for the same graphic as the red above; the red found after SetState shows which form
    // counted.
    off.GraphicsToColorize = {{Engine::Color{0, 1, 0, 1}, {graphic}}};
    StateMachineComponent::HierarchyState offAgain;
    offAgain.Name = "Off";
    offAgain.ObjectsToEnable = {a};
    machine->MainStates = {off, offAgain};

    machine->SetState("Off");
    EXPECT_TRUE(a->activeSelf()) << "the second entry of the name comes last";
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(graphic->color, (Engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(machine->IsStateActive("Off"));
    EXPECT_FALSE(machine->IsStateActive("off"));
    // A name without an entry logs one error but is still stored as the current state, so GetState
    // answers with it.
    machine->SetState("Missing");
    EXPECT_EQ(errors, std::vector<std::string>{"State not found in StateMachineComponent. stateName=Missing"});
    EXPECT_EQ(machine->GetState(), "Missing");

    // Loading turns an old-form-only state into one colorizer.
    StateMachineComponent::HierarchyState old;
    old.Name = "Old";
    old.StateColor = {0, 0, 1, 1};
    old.ObjectsToColorize = {graphic};
    machine->MainStates = {old};
    machine->ConvertOldStates();
    ASSERT_EQ(machine->MainStates[0].GraphicsToColorize.size(), 1u);
    EXPECT_EQ(machine->MainStates[0].GraphicsToColorize[0].Color, (Engine::Color{0, 0, 1, 1}));
    // The graphics are moved rather than copied: the old list is left empty once its colour and
    // graphics are in the colorizer.
    EXPECT_TRUE(machine->MainStates[0].ObjectsToColorize.empty());
}

// A popup with a settable number of elements that notes its selection changes as (previous, new)
// pairs, where -1 stands for no selection. Its count is read through GetElementsCount, so the test
// sets it before Init. The config is ignored, which is why Init can be given null.
class PagingPopup : public UI::Popups::ScrollableScreenPopupBehaviour {
public:
    int count = 3;
    std::vector<std::pair<int, int>> selections;

protected:
    void OnInitialized(const std::shared_ptr<UI::Popups::PopupConfig>&) override { InitScrollableScreenPopup(); }
    void ElementSelected(int previous, int index) override { selections.emplace_back(previous, index); }
    int GetElementsCount() override { return count; }
};

TEST_F(BuildingBlocksTest, APagingPopupSelectsTheFirstElementAndItsArrowsFollowTheSelection) {
    // The second round has no elements: nothing gets selected and both arrows stay hidden.
    for (int count : {3, 0}) {
        auto* snap = MakeSnapScroll();
        GameObject* root = GameObject::Create("Paging");
        auto* left = GameObject::Create("Left", root->transform())->AddComponent<Engine::Button>();
        auto* right = GameObject::Create("Right", root->transform())->AddComponent<Engine::Button>();
        auto* popup = root->AddComponent<PagingPopup>();
        popup->count = count;
        popup->SnapScroll = snap;
        popup->LeftScrollButton = left;
        popup->RightScrollButton = right;
        popup->Init(nullptr);
        EXPECT_EQ(popup->LastSelectedElement(), -1);
        // The first selection is made on the frame after Init and not inside it, so the answer is
        // still -1 just above.
        Step(1);
        if (count == 0) {
            EXPECT_EQ(popup->LastSelectedElement(), -1);
            EXPECT_FALSE(left->gameObject()->activeSelf());
            EXPECT_FALSE(right->gameObject()->activeSelf());
            continue;
        }
        EXPECT_EQ(popup->LastSelectedElement(), 0);
        EXPECT_FALSE(left->gameObject()->activeSelf());
        EXPECT_TRUE(right->gameObject()->activeSelf());
        right->Click();
        right->Click();
        // Clicks move the selection at once, without waiting for the strip to ease. Two clicks
        // lead from 0 to 2, the last of three elements, so the right arrow hides although the
        // strip itself is five elements wide.
        EXPECT_EQ(popup->LastSelectedElement(), 2);
        EXPECT_FALSE(right->gameObject()->activeSelf());
        EXPECT_TRUE(left->gameObject()->activeSelf());
        Engine::PointerEventData drag;
        // Taking hold of the strip drops the selection until it settles again: both arrows go, and
        // ElementSelected is told of the change from 2 to -1.
        snap->OnBeginDrag(drag);
        EXPECT_EQ(popup->LastSelectedElement(), -1);
        EXPECT_FALSE(left->gameObject()->activeSelf());
        EXPECT_FALSE(right->gameObject()->activeSelf());
        EXPECT_EQ(popup->selections.back(), (std::pair{2, -1}));
    }
}

}  // namespace
