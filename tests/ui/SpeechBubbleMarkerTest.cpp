// The speech bubble marker on its own: text pages timed by their length, each page's own
// step when it shows, the bubble gone after the last page; the icon form permanent and
// clickable, following the point it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/Widgets/Markers/SpeechBubbleMarkerBehaviour.h"

namespace {

using UI::Widgets::Markers::SpeechBubbleMarkerBehaviour;
using UI::Widgets::Markers::SpeechBubblePage;

class SpeechBubbleMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::Runtime::SetFixedDelta(1.0f / 30.0f);
    }
    void TearDown() override { Engine::Runtime::Reset(); }

    // A bubble with its holders, text and button, as the template has them.
    SpeechBubbleMarkerBehaviour* Bubble() {
        Engine::GameObject* root = Engine::GameObject::Create("SpeechBubbleMarker");
        auto* bubble = root->AddComponent<SpeechBubbleMarkerBehaviour>();
        Engine::GameObject* icon = Engine::GameObject::Create("BubbleIconHolder", root->transform());
        Engine::GameObject* text = Engine::GameObject::Create("BubbleTextHolder", root->transform());
        Engine::GameObject* button = Engine::GameObject::Create("ClickButton", icon->transform());
        bubble->BubbleIconHolder = icon;
        bubble->BubbleTextHolder = text;
        bubble->Text = Engine::GameObject::Create("Text", text->transform())->AddComponent<Engine::Text>();
        bubble->ClickButton = button->AddComponent<Engine::Button>();
        return bubble;
    }
    SpeechBubblePage Page(const std::string& text) {
        return {text, [this, text] { shown.push_back(text); }};
    }
    // Frames until the bubble is gone (at most `limit`).
    int FramesUntilGone(Engine::Handle<SpeechBubbleMarkerBehaviour> bubble, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            Engine::Runtime::Step();
            if (!bubble) return i;
        }
        return -1;
    }
    std::vector<std::string> shown;
};

TEST_F(SpeechBubbleMarkerTest, TextPagesLastTwoSecondsPlusFourHundredthsPerCharacterThenTheBubbleGoes) {
    auto* bubble = Bubble();
    const std::string fifty(50, 'x');
    bubble->Init({0, 0, 0}, {0, 2, 0}, std::vector<SpeechBubblePage>{Page("Hello"), Page(fifty)}, false);
    EXPECT_EQ(shown, (std::vector<std::string>{"Hello"})) << "the first page shows at once";
    EXPECT_EQ(bubble->Text->text, "Hello");
    EXPECT_FLOAT_EQ(bubble->TimeOnScreen(), 2.2f);
    EXPECT_TRUE(bubble->BubbleTextHolder->activeSelf());
    EXPECT_FALSE(bubble->BubbleIconHolder->activeSelf());

    Engine::Handle<SpeechBubbleMarkerBehaviour> handle(bubble);
    // 2.2 s and 4 s at 30 frames a second: 66 and 120 frames, a frame either way for rounding.
    int frames = 0;
    while (handle && handle->PageIndex() == 0 && frames < 200) {
        Engine::Runtime::Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 66, 1);
    ASSERT_TRUE(handle);
    EXPECT_EQ(shown, (std::vector<std::string>{"Hello", fifty}));
    EXPECT_EQ(handle->Text->text, fifty);
    const int rest = FramesUntilGone(handle);
    EXPECT_NEAR(rest, 120, 1);
}

TEST_F(SpeechBubbleMarkerTest, AnIconBubbleIsPermanentAndClickableOnlyWhenPermanent) {
    auto* permanent = Bubble();
    int clicks = 0;
    permanent->Init({1, 0, 1}, {0, 1.5f, 0}, nullptr, true, [&] { ++clicks; });
    EXPECT_TRUE(permanent->BubbleIconHolder->activeSelf());
    EXPECT_FALSE(permanent->BubbleTextHolder->activeSelf());
    ASSERT_TRUE(permanent->ClickButton->gameObject()->activeSelf());
    permanent->ClickButton->Click();
    EXPECT_EQ(clicks, 1);
    Engine::Handle<SpeechBubbleMarkerBehaviour> handle(permanent);
    EXPECT_EQ(FramesUntilGone(handle, 150), -1) << "permanent: no time-out";
    handle->UpdateWorldPosition({3, 0, 2});
    EXPECT_EQ(handle->WorldPosition(), (Engine::Vector3{3, 0, 2}));

    auto* passing = Bubble();
    passing->Init({1, 0, 1}, {0, 1.5f, 0}, nullptr, false, [&] { ++clicks; });
    EXPECT_FALSE(passing->ClickButton->gameObject()->activeSelf());
    EXPECT_NEAR(FramesUntilGone(Engine::Handle<SpeechBubbleMarkerBehaviour>(passing)), 60, 1);
}

}  // namespace
