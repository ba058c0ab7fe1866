// The energy lab and the summoning circle of the packaged camp, tapped on screen: the first tap
// on the lab runs its tutorial and the next ones open the lab straight away, the circle opens
// the summoning popup, and closing either flies the camp camera back to the overview.
#include <gtest/gtest.h>


#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "gamestate/models/Models.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Popups/EnergyLab/EnergyLabDetailPopup.h"
#include "ui/Popups/EnergyLab/EnergyLabPopup.h"
#include "ui/Popups/EnergyLab/SpiritSummonPopup.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "world/camp/CampCamera.h"
#include "world/camp/CampEnergyLabComponent.h"
#include "world/camp/CampManager.h"
#include "world/camp/CampSummoningCircleComponent.h"

namespace {
namespace camp_energy_lab {

using UI::Popups::SpiritChangeDetailPopup::EnergyLabDetailPopup;
using UI::Popups::SpiritChangePopup::EnergyLabPopup;
using UI::Popups::SpiritSummonPopup::SpiritSummonPopup;
using UI::Tutorial::TutorialScreen;

class CampEnergyLabTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel(1920, 1080);
        // A fatal assertion inside a helper leaves only that helper, so SetUp has to check for it
        // and stop before it starts the camp on a failed level.
        if (HasFatalFailure()) return;
        AppContext::StartCamp(false);
        // The manager and the lab component are both awaited, since everything after this uses
        // them. StepUntil gets a limit of 600, so a camp that does not load fails here.
        ASSERT_TRUE(StepUntil([] { return AppContext::CampManager.Get() != nullptr && Find<Game::Camp::CampEnergyLabComponent>(); }, 600));
        Step(90);  // the loading screen and the camera settle
        camera = AppContext::CampManager->CampCamera.Get();
        ASSERT_NE(camera, nullptr);
    }
    // The middle of a building's collider on screen.
    static Engine::Vector2 ScreenOf(const Game::Camp::CampBaseComponent& building) {
        // The collider's centre is added as a plain offset, so the result is the true middle only
        // for a transform without rotation or scale.
        const Engine::Vector3 world = building.Collider->transform()->position() + building.Collider->center();
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Press and release each get their own frame, so the camera sees the tap as two separate
    // changes.
    void TapAt(Engine::Vector2 at) {
        Engine::Input::FeedPointerPress(at);
        Step();
        Engine::Input::FeedPointerRelease(at);
        Step();
    }

    Game::Camp::CampCamera* camera = nullptr;
};

TEST_F(CampEnergyLabTest, TheLabsFirstTapRunsItsTutorialOnceTheCircleOpensTheSummoningAndClosingZoomsOut) {
    auto* lab = Find<Game::Camp::CampEnergyLabComponent>();
    auto* circle = Find<Game::Camp::CampSummoningCircleComponent>();
    ASSERT_NE(circle, nullptr);
    // The resting position is the yardstick for the whole test: more than 1 unit away counts as
    // zoomed in, less than 0.001 as back.
    const Engine::Vector3 overview = camera->transform()->position();
    // Both screen points are worked out while the camera rests at the overview. They stay right
    // for the later taps only because each popup is closed and the flight back is finished before
    // the next tap.
    const Engine::Vector2 labAt = ScreenOf(*lab), circleAt = ScreenOf(*circle);
    EXPECT_NE(lab->Marker(), nullptr);
    EXPECT_NE(circle->Marker(), nullptr);

    TapAt(labAt);
    EXPECT_EQ(TutorialScreen::CurrentTutorialId(), TutorialId::TUTORIAL_CAMP);
    EXPECT_EQ(EnergyLabPopup::Instance(), nullptr) << "the hint comes first";
    Step(40);
    EXPECT_GT((camera->transform()->position() - overview).Magnitude(), 1.0f) << "zoomed onto the lab";
    // Raises the button's event directly instead of tapping it. No frame runs before the next
    // check, so finishing the tutorial has to open the lab popup within this same call.
    TutorialScreen::Instance()->NextButton->onClick.Raise();
    ASSERT_NE(EnergyLabPopup::Instance(), nullptr);
    EXPECT_FALSE(TutorialScreen::IsAnyTutorialActive());
    EXPECT_TRUE(AppContext::Models->PlayerModel->IsTutorialIdFinished(TutorialId::TUTORIAL_CAMP));
    EnergyLabPopup::Instance()->ClosePopup();
    // The flight back needs frames to run; the next tap at the stored point would miss its
    // building if the camera were still on its way.
    Step(45);
    EXPECT_LT((camera->transform()->position() - overview).Magnitude(), 1e-3f) << "back at the overview";

    TapAt(labAt);
    // This time the tap alone is enough: the tutorial is marked as finished in the player model,
    // so no hint stands between the tap and the popup.
    EXPECT_NE(EnergyLabPopup::Instance(), nullptr);
    EXPECT_FALSE(TutorialScreen::IsAnyTutorialActive()) << "the tutorial shows once";
    EnergyLabPopup::Instance()->ClosePopup();
    Step(45);

    TapAt(circleAt);
    ASSERT_NE(SpiritSummonPopup::Instance(), nullptr);
    Step(40);
    EXPECT_GT((camera->transform()->position() - overview).Magnitude(), 1.0f) << "zoomed onto the circle";
    SpiritSummonPopup::Instance()->ClosePopup();
    Step(45);
    EXPECT_LT((camera->transform()->position() - overview).Magnitude(), 1e-3f);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace camp_energy_lab
}  // namespace
