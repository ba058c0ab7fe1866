// The camp's treasure house and trailers open their popups in the camp scene, and each popup
// flies the camp camera back to the overview when it closes.
#include <gtest/gtest.h>

#include <vector>

#include "frame/AppContext.h"
#include "gamestate/models/Models.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Popups/PopupBase.h"
#include "ui/Popups/Trailer/TrailerPopup.h"
#include "ui/Popups/Trailer/TrailerPopupConfig.h"
#include "ui/Popups/TreasureHouse/TreasureHousePopupBehaviour.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"
#include "world/camp/CampManager.h"
#include "world/camp/CampTrailerComponent.h"
#include "world/camp/CampTreasureComponent.h"

namespace {
namespace camp_popup_openers_test {

using UI::Popups::ThreasureHousePopup::TreasureHousePopupBehaviour;
using TrailerPopupClass = UI::Popups::TrailerPopup::TrailerPopup;

// Holds a camp already on screen and a record of its camera moves. The tests click camp objects
// directly rather than through pointer input, then compare the popup found in the scene with the
// zoom events gathered so far.
class CampPopupOpeners : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
        // An ASSERT that fails inside PlayFirstLevel returns from that method only, so without
        // this check the set-up would go on to start the camp from a level that never came up.
        if (HasFatalFailure()) return;
        AppContext::StartCamp(false);
        // The manager is awaited along with the scene because the subscription below goes through
        // it.
        ASSERT_TRUE(StepUntil([] { return Loaded("CampScene") && AppContext::CampManager.Get() != nullptr; }));
        Step(2);
        AppContext::CampManager->Events.OnCameraZoomChanged.Add(
            this, [this](const Game::Camp::OnCameraZoomChangedEvent& e) { zooms.push_back(e.IsZoomIn); });
    }
    template <class T>
    static T* Opened() {
        // Goes by IsOpen, as a popup object may be in the scene without being open. The result is
        // null when none is open, which the tests assert before using it.
        for (T* popup : Engine::SceneManager::FindObjectsOfType<T>())
            if (popup->IsOpen()) return popup;
        return nullptr;
    }

    std::vector<bool> zooms;
};

TEST_F(CampPopupOpeners, TheTreasureHouseOpensItsPopupShowsTheChestBadgeAndItsCloseFliesBack) {
    auto* treasure = Find<Game::Camp::CampTreasureComponent>();
    ASSERT_NE(treasure, nullptr);
    ASSERT_NE(treasure->Marker(), nullptr);
    EXPECT_EQ(treasure->Marker()->GameNotification->GameNotificationTypes,
              std::vector<GameNotificationType>{GameNotificationType::CHEST_OPEN});

    treasure->OnClick();
    auto* popup = Opened<TreasureHousePopupBehaviour>();
    ASSERT_NE(popup, nullptr);
    // Opening the popup raises no zoom event, so the single false after the close belongs to the
    // close alone.
    EXPECT_TRUE(zooms.empty());
    popup->ClosePopup();
    EXPECT_EQ(zooms, std::vector<bool>{false});
}

TEST_F(CampPopupOpeners, ATrailerWithAResidentOpensItsOwnTrailerPopupWhoseCloseFliesBack) {
    auto& camp = *AppContext::Models->CampModel;
    // Level and resident are set on the model before the click, so the test does not depend on
    // what a new game puts into trailer 2.
    camp.GetCampTrailer(2)->Level = 1;
    camp.GetCampTrailer(2)->NPCs = {3};
    Game::Camp::CampTrailerComponent* trailer = nullptr;
    for (auto* t : Engine::SceneManager::FindObjectsOfType<Game::Camp::CampTrailerComponent>())
        if (t->TrailerId == 2) trailer = t;
    ASSERT_NE(trailer, nullptr);

    trailer->OnClick();
    auto* popup = Opened<TrailerPopupClass>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Config()->TrailerId, 2);
    popup->Deinit();  // a close without the close callback still flies back
    EXPECT_EQ(zooms, std::vector<bool>{false});
}

}  // namespace camp_popup_openers_test
}  // namespace
