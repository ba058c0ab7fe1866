#pragma once
// What the camp, shop and daily puzzle commands and the game services reach of the user
// interface: warning popups, loot markers, the popups the triggers open, and whether the
// screen is busy. The game installs the user interface's answers in the service table at boot;
// until then (and in tests that install nothing) popups only log and the screen reads as idle.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace Model::Shop {
class ShopOfferModel;
}

namespace Commands {

class IGameUi {
public:
    virtual ~IGameUi() = default;
    // The stand-in that only logs.
    static IGameUi& NullService();

    virtual void OpenWarningPopup(const std::string& titleText, const std::string& mainText) = 0;
    // One loot marker per pair at a world position, floating on screen, not scaling with the
    // zoom, delay 0; then the markers' bounce targets are spread.
    virtual void ShowLootMarkers(const Engine::Vector3& worldPosition,
                                 const std::vector<Definition::MaterialPair>& materials) = 0;
    virtual void OpenDailyPuzzleChallangeCompletePopup(const std::string& timeText) = 0;

    virtual int GetOpenedPopupsCount() const = 0;
    virtual bool IsAnyTutorialActive() const = 0;
    virtual bool IsLoadingScreenOpened() const = 0;
    virtual void OpenRateBoxPopup() = 0;
    virtual void OpenSpecialOfferPopup(Model::Shop::ShopOfferModel& offer) = 0;
    virtual void OpenFamePopup() = 0;
    // Starts the camp tutorial (which locks saving).
    virtual void StartCampTutorial() = 0;
};

}  // namespace Commands
