// The camp museum in the packaged camp scene: its marker's charges, a tap that collects them
// without zooming, a tap on an empty museum that zooms in and opens the museum popup whose
// close zooms out, and the scene's pedestals following the museum's slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/models/Models.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Popups/Museum/MuseumPopupBehaviour.h"
#include "ui/Screens/CampScreen.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "world/camp/CampCamera.h"
#include "world/camp/CampManager.h"
#include "world/camp/CampMuseumComponent.h"

namespace {
namespace CampMuseumTests {

using Game::Camp::CampMuseumComponent;
using UI::Popups::MuseumPopup::MuseumPopupBehaviour;

class CampMuseumTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
        // Stops here if the first level failed, because a fatal assertion in PlayFirstLevel ends
        // only that helper.
        if (HasFatalFailure()) return;
        AppContext::StartCamp(false);
        ASSERT_TRUE(StepUntil([] { return IsOpen<UI::Screens::CampScreen>() && Find<CampMuseumComponent>() != nullptr; }));
        Step(60);  // the camera rests at the overview
        museum = Find<CampMuseumComponent>();
        auto* manager = AppContext::CampManager.Get();
        ASSERT_NE(manager, nullptr);
        // Subscribed after the camera has come to rest, so the list holds only the zooms a test
        // causes itself.
        manager->Events.OnCameraZoomChanged.Add(this, [this](const Game::Camp::OnCameraZoomChangedEvent& e) { zooms.push_back(e.IsZoomIn); });
    }
    // Projects the museum through the camera as it stands now, so the tap lands on the building
    // only while it is in view. The tests call this from the overview.
    void TapMuseum() {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(museum->transform()->position());
        Engine::Input::FeedPointerPress({s.x, s.y});
        Step();
        Engine::Input::FeedPointerRelease({s.x, s.y});
        Step();
    }
    // Collects the text of every label below the marker's charge holder, so one charge line with a
    // single label gives one string, such as 30.
    static std::vector<std::string> ChargeTexts(const CampMuseumComponent& m) {
        std::vector<std::string> shown;
        for (auto* text : m.Marker()->ChargeMaterialHolder->GetComponentsInChildren<Engine::Text>()) shown.push_back(text->text);
        return shown;
    }
    // Popups that exist but are closed are skipped, so a null result means that none is open, not
    // that none was created.
    static MuseumPopupBehaviour* OpenMuseumPopup() {
        for (auto* popup : Engine::SceneManager::FindObjectsOfType<MuseumPopupBehaviour>())
            if (popup->IsOpen()) return popup;
        return nullptr;
    }
    static Model::Camp::CampMuseumModel& Museum() { return *AppContext::Models->CampModel->Museum; }

    CampMuseumComponent* museum = nullptr;
    std::vector<bool> zooms;
};

TEST_F(CampMuseumTest, ATapWithChargesCollectsThemWithoutZoomingAndOneWithoutOpensTheMuseum) {
    ASSERT_NE(museum->Marker(), nullptr);
    EXPECT_EQ(museum->Marker()->ChargeLineCount(), 0);
    // No frame runs between the command and the check, so the marker has to follow the model's
    // change at once.
    Commands::Camp::CampChargeMuseumCommand(3, nullptr);
    EXPECT_EQ(ChargeTexts(*museum), (std::vector<std::string>{"30"})) << "3 charges of 10 coins";
    // The count before the tap is kept, so the check is on the gain of 3 x 10 = 30 and does not
    // depend on what the first level paid out.
    const double coins = AppContext::Models->PlayerModel->GetMaterialCountInInventory(100);
    const Engine::Vector3 overview = Engine::Camera::main()->transform()->position();

    TapMuseum();
    EXPECT_EQ(AppContext::Models->PlayerModel->GetMaterialCountInInventory(100), coins + 30);
    EXPECT_EQ(museum->Marker()->ChargeLineCount(), 0);
    EXPECT_EQ(Museum().ChargeCount, 0);
    EXPECT_EQ(OpenMuseumPopup(), nullptr);
    EXPECT_TRUE(zooms.empty()) << "collecting does not move the camera";
    Step(40);
    // Exact equality is right here because the camera must not have started a flight at all; after
    // a real flight, further down, a small tolerance is allowed.
    EXPECT_EQ(Engine::Camera::main()->transform()->position(), overview);

    // The same tap as before, but the charge count is now 0, and that alone turns collecting into
    // zooming in and opening the popup.
    TapMuseum();
    EXPECT_EQ(zooms, std::vector<bool>{true});
    MuseumPopupBehaviour* popup = OpenMuseumPopup();
    ASSERT_NE(popup, nullptr);
    Step(40);
    // The zoom-out event must come from the click itself, as it is checked before another frame
    // runs; the 40 frames after it let the camera fly back.
    popup->CloseButtons.front()->Click();
    EXPECT_EQ(zooms, (std::vector<bool>{true, false})) << "the popup's close flies the camera out";
    Step(40);
    EXPECT_LT((Engine::Camera::main()->transform()->position() - overview).Magnitude(), 1e-3f);
    EXPECT_EQ(UI::Popups::PopupBase::GetOpenedPopupsCount(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CampMuseumTest, TheScenesPedestalsShowTheArtifactsOnTheirSlots) {
    ASSERT_EQ(museum->PedestalArtifacts.size(), 4u);
    // Writes one character per pedestal in slot order, A for a visible artifact and a dash for a
    // hidden one, so -A-- means that only the second pedestal shows its artifact.
    auto shown = [&] {
        std::string s;
        for (const auto& artifact : museum->PedestalArtifacts) s += artifact->activeSelf() ? 'A' : '-';
        return s;
    };
    EXPECT_EQ(shown(), "----");
    // Artifacts 1 and 2 are put straight into the inventory, so the place commands below have
    // something to put on the slots.
    Museum().InventoryArtifacts = {1, 2};
    // The first argument is the slot counted from 0 and the second the artifact: (1, 2) fills the
    // second pedestal. The remove command takes a slot as well, which is why removing 1 at the end
    // clears the second pedestal and leaves the first.
    Commands::Camp::CampMuseumArtifactPlaceCommand(1, 2);
    EXPECT_EQ(shown(), "-A--");
    Commands::Camp::CampMuseumArtifactPlaceCommand(0, 1);
    EXPECT_EQ(shown(), "AA--");
    Commands::Camp::CampMuseumArtifactRemoveCommand(1);
    EXPECT_EQ(shown(), "A---");
}

}  // namespace CampMuseumTests
}  // namespace
