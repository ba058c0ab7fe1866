// The marker layer on a loaded level: loot markers (amounts, hidden materials, the batch
// spread, the zoom scale, the flight), the notice texts, the bubble and the saving indicator.
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/LaserRotateMarkerBehaviour.h"
#include "ui/Widgets/Markers/LootMarkerBehaviour.h"
#include "ui/Widgets/Markers/MarkerScreen.h"
#include "ui/Widgets/Markers/NotificationTextIngameMarkerBehaviour.h"
#include "ui/Widgets/Markers/NotificationTextMarkerBehaviour.h"
#include "ui/Widgets/Markers/SavingIndicatorMarkerBehaviour.h"
#include "ui/Widgets/Markers/SpeciaMaterialRequiredMarkerBehaviour.h"

namespace {

using namespace UI::Widgets::Markers;
using Engine::Handle;

// Creates markers through the static functions of the marker layers on a loaded level, then steps
// frames and reads what the markers show and when they disappear. Most are placed at a known
// distance ahead of the camera, from which a scaled marker's size follows. Markers remove
// themselves, so tests that outlast them hold handles and take an empty one as the end. Developer
// mode is a global flag here: tests that need hidden materials or the saving indicator raise it
// and lower it again.
class MarkersTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
        // An assertion that fails inside PlayFirstLevel only leaves that function, so SetUp has to
        // stop by itself.
        if (HasFatalFailure()) return;
        camera = Engine::Camera::main();
        if (camera == nullptr) {  // a level without its camera rig: one of our own
            auto* object = Engine::GameObject::Create("TestCamera");
            // Camera::main() finds its camera by this tag, and the assertion below confirms that
            // it picks this one.
            object->SetTag("MainCamera");
            camera = object->AddComponent<Engine::Camera>();
        }
        ASSERT_EQ(Engine::Camera::main(), camera);
    }
    // A point `distance` in front of the camera.
    Engine::Vector3 Ahead(float distance) const {
        return camera->transform()->position() + camera->transform()->forward() * distance;
    }
    Engine::Camera* camera = nullptr;
};

TEST_F(MarkersTest, LootMarkersShowSignedAmountsAndNoneForZeroOrHiddenMaterials) {
    // A zero amount yields no marker at all, so callers must be ready for null.
    EXPECT_EQ(MarkerScreen::CreateLootMarkerWorld(Ahead(10), 0, 200, 0, true, false), nullptr);
    EXPECT_EQ(MarkerScreen::CreateLootMarkerWorld(Ahead(10), 0, 100, 5, true, false), nullptr) << "coins are hidden";
    auto* plus = MarkerScreen::CreateLootMarkerWorld(Ahead(10), 0, 200, 3, true, false);
    auto* minus = MarkerScreen::CreateLootMarkerScreen({500, 400, 10}, 0, 200, -5, false, false);
    ASSERT_TRUE(plus && minus);
    EXPECT_EQ(plus->Text->text, "+3");
    EXPECT_EQ(minus->Text->text, "-5");
    EXPECT_EQ(plus->transform()->parent(), MarkerScreen::Instance()->transform());
    EXPECT_FALSE(plus->MaterialImage->gameObject()->activeSelf()) << "hidden until its delay is over";
    // The flag is global, so it is put back right after the one creation that needs it.
    Constants::DEVELOPER_MODE = true;
    EXPECT_NE(MarkerScreen::CreateLootMarkerWorld(Ahead(10), 0, 100, 5, true, false), nullptr);
    Constants::DEVELOPER_MODE = false;
}

TEST_F(MarkersTest, ABatchFansOutEvenlyFromItsPhase) {
    std::vector<Handle<LootMarkerBehaviour>> batch;
    for (int i = 0; i < 4; ++i) {
        batch.emplace_back(MarkerScreen::CreateLootMarkerWorld(Ahead(10), 0, 200, 1, true, false));
        // A zero amount gives an empty handle, so the batch holds eight entries, half of them
        // empty. Spreading must drop these, or they would take up places in the fan.
        batch.emplace_back(MarkerScreen::CreateLootMarkerWorld(Ahead(10), 0, 200, 0, true, false));  // none
    }
    LootMarkerBehaviour::SetSetTargetBounceXToMarkers(batch, 100.0f);
    ASSERT_EQ(batch.size(), 4u);
    // Four markers share a width of 1000 from -500 on, which makes a step of 250. The phase of 100
    // shifts the first to -400, and the others follow at -150, 100 and 350.
    const float expected[] = {-400, -150, 100, 350};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(batch[i]->TargetBounceX(), expected[i]);

    // Without a phase the batch takes one drawn within its first step: the spacing stays even.
    for (int draw = 0; draw < 5; ++draw) {
        std::vector<Handle<LootMarkerBehaviour>> four;
        for (int i = 0; i < 4; ++i) four.emplace_back(MarkerScreen::CreateLootMarkerWorld(Ahead(10), 0, 200, 1, true, false));
        LootMarkerBehaviour::SetSetTargetBounceXToMarkers(four);
        ASSERT_EQ(four.size(), 4u);
        EXPECT_GE(four[0]->TargetBounceX(), -500.0f);
        EXPECT_LE(four[0]->TargetBounceX(), -250.0f);
        for (int i = 1; i < 4; ++i) EXPECT_NEAR(four[i]->TargetBounceX() - four[i - 1]->TargetBounceX(), 250.0f, 1e-3f) << i;
    }
}

TEST_F(MarkersTest, ABatchsAmountsShowWithTheirIconsAndBesideThem) {
    struct Case {
        const char* what;
        float distance;  // from the camera: a scale of 15 / distance, at most 2
        bool scaling;
    };
    // At distance 5 the scale would be 15 / 5 = 3 and is held at 2. The first case has scaling
    // off, so its distance does not matter for the size.
    const Case cases[] = {{"unscaled", 10, false}, {"zoomed in twice", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Handle<LootMarkerBehaviour>> batch;
        for (int amount = 1; amount <= 3; ++amount)
            batch.emplace_back(MarkerScreen::CreateLootMarkerWorld(Ahead(c.distance), 0.5f, 200, amount, true, c.scaling));
        LootMarkerBehaviour::SetSetTargetBounceXToMarkers(batch);
        ASSERT_EQ(batch.size(), 3u);
        int bouncing = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Step(1);
            // Brings the layout up to date with this frame's movement, so that the two rectangles
            // compared below belong to the same moment.
            Engine::Canvas::ForceUpdateCanvases();
            for (const auto& marker : batch) {
                // A marker may have finished its flight and be gone before the 60 frames are over.
                if (!marker) continue;
                const bool iconShown = marker->MaterialImage->gameObject()->activeInHierarchy();
                EXPECT_EQ(marker->Text->isActiveAndEnabled(), iconShown) << "frame " << frame;
                // Text and icon must appear together in every frame, but their placement is
                // compared only during the bounce.
                if (!iconShown || marker->Step() != LootMarkerAnimationSteps::ANIMATION_BOUNCE) continue;
                ++bouncing;
                const auto icon = Engine::ScreenRectOf(*marker->MaterialImage->GetComponent<Engine::RectTransform>());
                const auto text = Engine::ScreenRectOf(*marker->Text->GetComponent<Engine::RectTransform>());
                ASSERT_TRUE(icon && text);
                // The turning icon's box: the amount ends left of it.
                EXPECT_LE(text->xMax(), icon->xMin()) << marker->Text->text << " at frame " << frame;
            }
        }
        // Makes sure the placement check ran often enough to mean something; with no marker
        // bouncing the loop would pass without comparing anything.
        EXPECT_GT(bouncing, 30);
    }
}

TEST_F(MarkersTest, AScaledMarkerFollowsTheCameraDistanceUpToTwice) {
    // 15 / 5 = 3 is capped at 2, while 15 / 30 = 0.5 is used as it is.
    for (auto [distance, scale] : {std::pair{5.0f, 2.0f}, std::pair{30.0f, 0.5f}}) {
        auto* marker = MarkerScreen::CreateLootMarkerWorld(Ahead(distance), 100.0f, 200, 1, true, true);
        Step(1);
        EXPECT_NEAR(marker->MaterialImage->transform()->localScale().x, scale, 1e-3) << distance;
    }
}

TEST_F(MarkersTest, LootFliesToItsTargetAndOnlyNonExperienceShakesTheInventory) {
    Engine::Transform* inventory = UI::Screens::IngameScreen::Opened()->InventoryButton->transform();
    Constants::DEVELOPER_MODE = true;  // experience is hidden from players
    // Experience goes first, so the inventory button has not been shaken by an earlier round when
    // it is expected to stay still.
    for (auto [material, shakes] : {std::pair{1, false}, std::pair{200, true}}) {
        Handle<LootMarkerBehaviour> marker(MarkerScreen::CreateLootMarkerWorld(Ahead(10), 0, material, 1, true, false));
        ASSERT_TRUE(marker);
        Step(1);
        EXPECT_TRUE(marker->MaterialImage->gameObject()->activeSelf());
        // Also ends when the marker is gone, so the wait cannot run on past its life.
        ASSERT_TRUE(StepUntil([&] { return !marker || marker->Step() == LootMarkerAnimationSteps::ANIMATION_FLY_TO_INV; }));
        ASSERT_TRUE(StepUntil([&] { return !marker; }, 30));
        Step(2);
        const float z = inventory->localEulerAngles().z;
        // Angles read from 0 to 360, so a small tilt the other way shows up near 360: -5 degrees
        // reads as 355 and counts as shaking, while anything within a degree of rest does not.
        EXPECT_EQ(z > 1.0f && z < 359.0f, shakes) << material << " at " << z;
        // Lets a shake die down before the next material is tried.
        Step(15);
    }
    Constants::DEVELOPER_MODE = false;
}

TEST_F(MarkersTest, TheInLevelNoticeStaysByItsLengthThenFadesAndANewOneEndsIt) {
    auto* first = MarkerScreen::CreateNotificationTextIngameMarkerMarker(Ahead(10), "first");
    // Creating the second notice removes this one, so it is watched through a handle.
    Handle<NotificationTextIngameMarkerBehaviour> held(first);
    auto* notice = MarkerScreen::CreateNotificationTextIngameMarkerMarker(Ahead(10), Constants::LOCA_CANT_GO_THERE);
    Step(1);
    EXPECT_FALSE(held) << "the first one is gone at once";
    EXPECT_FLOAT_EQ(notice->TimeOnScreen(), 2.25f);
    EXPECT_EQ(notice->NotifText->text, "I can't go there! :(");
    Handle<NotificationTextIngameMarkerBehaviour> live(notice);
    // With the step above this makes 67 frames, or 2.23 s, just short of 2.25 s, so the text is
    // still opaque. Three more reach 2.33 s, when fading has begun.
    Step(66);  // 2.2 s
    EXPECT_FLOAT_EQ(notice->NotifText->color.a, 1.0f);
    Step(3);
    EXPECT_LT(notice->NotifText->color.a, 1.0f);
    EXPECT_TRUE(StepUntil([&] { return !live; }, 25)) << "twenty frames of fading";
}

TEST_F(MarkersTest, TheBubbleScreenTextAndSavingIndicatorEndOnTime) {
    Handle<SpeciaMaterialRequiredMarkerBehaviour> bubble(MarkerScreen::CreateSpecialMaterialRequiredMarker(Ahead(10), 5000));
    Handle<NotificationTextMarkerBehaviour> text(MarkerScreen::CreateNotificationTextMarkerMarker({300, 200, 0}, "Saved"));
    ASSERT_TRUE(bubble && text);
    // The text is placed 50 pixels above the point asked for: y goes from 200 to 250.
    EXPECT_EQ(text->transform()->position(), (Engine::Vector3{300, 250, 0}));
    // Two seconds are 60 frames, so the text must be there after 59 and gone after 61.
    Step(59);
    EXPECT_TRUE(text);
    Step(2);
    EXPECT_FALSE(text) << "two seconds";
    EXPECT_TRUE(bubble);
    // 61 frames have passed already; up to 41 more reach 102, just past the bubble's hundred.
    EXPECT_TRUE(StepUntil([&] { return !bubble; }, 41)) << "a hundred frames";

    MarkerScreen* layer = MarkerScreen::Instance();
    EXPECT_FALSE(layer->DeveloperModeLabel->activeSelf());
    Engine::GameObject* indicator = layer->SavingGameIndicator->IndicatorImage->gameObject();
    MarkerScreen::ShowSavingIndicator();
    EXPECT_FALSE(indicator->activeSelf()) << "only in developer mode";
    Constants::DEVELOPER_MODE = true;
    MarkerScreen::ShowSavingIndicator();
    EXPECT_TRUE(indicator->activeSelf());
    // One frame more than a second, after which the indicator has to have hidden itself.
    Step(31);
    EXPECT_FALSE(indicator->activeSelf());
    Constants::DEVELOPER_MODE = false;
}

TEST_F(MarkersTest, ALaserRotateMarkerFollowsItsPieceOneUnitAbove) {
    auto* piece = Engine::GameObject::Create("Piece");
    piece->transform()->SetPosition(Ahead(10));
    auto* marker = UI::Screens::MarkerBottomScreen::CreateLaserRotateMarker(piece->transform());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform()->parent(), UI::Screens::MarkerBottomScreen::Instance()->transform());
    // Moved after the marker was made, so a marker that took the position only once at creation
    // would fail.
    piece->transform()->SetPosition(Ahead(12) + Engine::Vector3{0.5f, 0, 0});
    Step();
    // The unit is added in the world before projecting, so the height of the marker above the
    // piece in pixels depends on the camera.
    const Engine::Vector3 expected = camera->WorldToScreenPoint(piece->transform()->position() + Engine::Vector3{0, 1, 0});
    EXPECT_NEAR(marker->transform()->position().x, expected.x, 1e-2f);
    EXPECT_NEAR(marker->transform()->position().y, expected.y, 1e-2f);
}

}  // namespace
