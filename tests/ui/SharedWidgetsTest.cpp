// The price button's states, the countdown's single time-out and the open-link button.
#include <gtest/gtest.h>

#include "engine/SystemServices.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Components/StateMachineComponent.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"
#include "ui/Widgets/SharedComponents/OpenURLButtonBehaviour.h"
#include "ui/Widgets/SharedComponents/TimerBehaviour.h"

namespace {

using namespace UI::SharedComponents;
using Engine::GameObject;

// Adds nothing to the base fixture, whose running game supplies the server time and the log these
// tests read.
class SharedWidgetsTest : public GameFlow::GameFlowTest {};

TEST_F(SharedWidgetsTest, ThePriceButtonPicksItsStateByThePricesMaterial) {
    GameObject* root = GameObject::Create("BuyButton");
    auto* background = root->AddComponent<Engine::Image>();
    auto* button = root->AddComponent<Engine::Button>();
    GameObject* info = GameObject::Create("Info", root->transform());
    auto* amount = GameObject::Create("Amount", info->transform())->AddComponent<Engine::Text>();
    auto* material = info->AddComponent<MaterialInfoBehaviour>();
    material->ProgressText = amount;
    auto* machine = root->AddComponent<UI::Components::StateMachineComponent>();
    // The button picks its state by name, so each name it may ask for has to exist. All share one
    // green, which the check on enabling looks for later.
    for (const char* name : {"Free", "Material", "Gem", "VideoReward", "VideoReward2x", "Text"}) {
        UI::Components::StateMachineComponent::HierarchyState state;
        state.Name = name;
        state.GraphicsToColorize = {{Engine::Color{0, 1, 0, 1}, {background}}};
        machine->MainStates.push_back(state);
    }
    auto* buy = root->AddComponent<BuyButtonBehaviour>();
    buy->Button = button;
    buy->ButtonBackgroundImage = background;
    buy->MaterialInfo = material;
    buy->StateMachine = machine;
    buy->Disabled = {0.5f, 0.5f, 0.5f, 1};

    struct Case {
        int id, amount;
        std::string state, text;
    };
    // A marker to show that the free and video prices leave the text alone. Those two rows have to
    // run first, as the later ones write their amounts over it.
    amount->text = "untouched";
    for (const Case& c : {Case{8, 0, "Free", "untouched"}, Case{9, 0, "VideoReward", "untouched"}, Case{2, 50, "Gem", "50"},
                          Case{100, 30, "Material", "30"}}) {
        int clicks = 0;
        // Each call has to replace the callback before it, which refers to the click counter of a
        // round that is over.
        buy->InitMaterialPrice({c.id, c.amount}, [&] { ++clicks; });
        EXPECT_EQ(machine->GetState(), c.state) << c.id;
        EXPECT_EQ(amount->text, c.text) << c.id;
        button->Click();
        EXPECT_EQ(clicks, 1);
    }
    // Two pairs are one too many: the call logs an error but still prices the button by the first
    // pair, here material 2, which gives Gem.
    buy->InitMaterialsPrice({{2, 5}, {100, 7}}, [] {});
    EXPECT_NE(LineOf("Cannot init BuyButton with more or less than one material!"), -1);
    EXPECT_EQ(machine->GetState(), "Gem") << "the first pair prices it";

    // Disabling paints the background over and leaves the state as it is, so enabling can take the
    // colour from that state again.
    buy->SetEnabled(false);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(background->color, (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    buy->SetEnabled(true);
    EXPECT_EQ(background->color, (Engine::Color{0, 1, 0, 1})) << "the state's colours come back";
    EXPECT_EQ(machine->GetState(), "Gem");
}

TEST_F(SharedWidgetsTest, ATimerCallsBackOnceAndShowsZeroSecondsAtItsEnd) {
    GameObject* object = GameObject::Create("Timer");
    auto* text = object->AddComponent<Engine::Text>();
    auto* timer = object->AddComponent<TimerBehaviour>();
    timer->TimerText = text;
    const DateTime now = AppContext::ServerTime;
    int calls = 0;
    // A tick is 100 nanoseconds, so this deadline lies one second in the past. Init itself notices
    // that and calls back before it returns.
    timer->Init(DateTime(now.Ticks - 10'000'000, DateTimeKind::Utc), [&] { ++calls; });
    EXPECT_EQ(text->text, "0s");
    EXPECT_EQ(calls, 1);
    timer->RefreshTime();
    timer->RefreshTime();
    EXPECT_EQ(calls, 1) << "exactly once";

    // A new Init arms the timer again with its own callback. At the exact deadline it has not run
    // out yet; one tick later it has, and the count goes to 2.
    timer->Init(now, [&] { ++calls; });
    AppContext::ServerTime = now;
    timer->RefreshTime();
    EXPECT_EQ(text->text, "0s") << "equal times still count down";
    EXPECT_EQ(calls, 1);
    AppContext::ServerTime = DateTime(now.Ticks + 1, DateTimeKind::Utc);
    timer->RefreshTime();
    EXPECT_EQ(calls, 2);

    timer->HideOnTimeout = true;
    // 5 x 60 seconds plus 6 more give 306 seconds, shown as 5m 6s. The callback is null, so
    // running out must only hide the object.
    timer->Init(DateTime(now.Ticks + 5 * 60 * 10'000'000LL + 60'000'000LL, DateTimeKind::Utc), nullptr);
    AppContext::ServerTime = now;
    timer->RefreshTime();
    EXPECT_EQ(text->text, "5m 6s");
    // A full day later, far past the deadline, so the next refresh takes the time-out path.
    AppContext::ServerTime = DateTime(now.Ticks + 24LL * 3600 * 10'000'000, DateTimeKind::Utc);
    timer->RefreshTime();
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(SharedWidgetsTest, TheOpenLinkButtonOpensItsUrl) {
    // Drops the addresses recorded by earlier tests, so exactly one is expected after the click.
    Engine::SystemServices::ResetForTests();
    GameObject* object = GameObject::Create("Link");
    auto* button = object->AddComponent<Engine::Button>();
    auto* link = object->AddComponent<OpenURLButtonBehaviour>();
    link->Url = "https://example.org/help";
    // Nothing here connects the two components: the link attaches itself to the button on its
    // object. Url was set after the component was added, so it is read at the click.
    button->Click();
    ASSERT_EQ(Engine::SystemServices::OpenedUrls().size(), 1u);
    EXPECT_EQ(Engine::SystemServices::OpenedUrls()[0], "https://example.org/help");
}

}  // namespace
