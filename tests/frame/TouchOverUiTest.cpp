// Whether the player's pointer or first touch is aimed at the UI rather than the world.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/AppContext.h"

namespace {

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector2;

// The pointer counts whether it hovers or presses. Among touches only the first one counts: in the
// last case the second touch is on the panel, yet the answer is false.
TEST(TouchOverUiTest, PointerFirstThenOnlyTheFirstTouch) {
    Engine::Runtime::Reset();
    Engine::Device::SetScreen(800, 600, 160);
    Engine::Scene::Create("UIScene")->SetLoaded(true);
    auto* canvas = Engine::GameObject::Create("Canvas");
    // The reference resolution equals the screen size, so canvas units and screen pixels are the
    // same here.
    canvas->AddComponent<Engine::Canvas>()->referenceResolution = {800, 600};
    auto* panel = Engine::GameObject::Create("Panel", canvas->transform());
    // With no position set the panel sits in the middle of the canvas, at (400, 300), and reaches
    // 100 to either side.
    panel->AddComponent<Engine::RectTransform>()->sizeDelta = {200, 200};  // 300..500 x 200..400
    panel->AddComponent<Engine::Image>();

    const Vector2 onUi{400, 300}, offUi{10, 10};
    struct Case {
        const char* what;
        std::function<void()> feed;
        bool overUi;
    } cases[] = {
        {"no input", [] {}, false},
        {"pointer hovering over the UI", [&] { Input::FeedPointerMove(onUi); }, true},
        {"pointer pressed over the UI", [&] { Input::FeedPointerPress(onUi); }, true},
        {"pointer pressed off the UI", [&] { Input::FeedPointerPress(offUi); }, false},
        {"first touch over the UI",
         [&] {
             // The pointer is parked off the panel, so only the touch can make the answer true.
             Input::FeedPointerMove(offUi);
             Input::FeedTouch(7, TouchPhase::Began, onUi);
         },
         true},
        {"only the second touch over the UI",
         [&] {
             Input::FeedPointerMove(offUi);
             Input::FeedTouch(1, TouchPhase::Began, offUi);
             Input::FeedTouch(2, TouchPhase::Began, onUi);
         },
         false},
    };
    for (const auto& c : cases) {
        // Clears the pointer position and touches of the previous case, which could otherwise
        // decide this one.
        Input::Reset();
        c.feed();
        // Opened after feeding, so the query sees the input as part of the current frame.
        Input::BeginFrame();
        EXPECT_EQ(AppContext::IsTouchOverUI(), c.overUi) << c.what;
    }
    Engine::Runtime::Reset();
}

}  // namespace
