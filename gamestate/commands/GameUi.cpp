/*
 * Supplies the fallback user interface that commands reach through the service table when no real
 * one is installed. Popup and tutorial calls turn into log lines, loot markers are dropped, and
 * the state queries describe an idle screen.
 */
#include "gamestate/commands/GameUi.h"

#include "frame/DebugLog.h"
#include "gamestate/models/shop/ShopOfferModel.h"

namespace Commands {

namespace {

// The popups named here are not part of the game yet: they log what they would show.
class LoggingUi : public IGameUi {
public:
    void OpenWarningPopup(const std::string& titleText, const std::string& mainText) override {
        DebugLog::Log("DEBUG - UI - warning popup: " + titleText + " / " + mainText);
    }
    void ShowLootMarkers(const Engine::Vector3&, const std::vector<Definition::MaterialPair>&) override {}
    void OpenDailyPuzzleChallangeCompletePopup(const std::string& timeText) override {
        DebugLog::Log("DEBUG - UI - daily puzzle challenge complete popup: next in " + timeText);
    }
    // Zero popups, no tutorial and no loading screen: code that waits for a free screen is not
    // held up by this fallback.
    int GetOpenedPopupsCount() const override { return 0; }
    bool IsAnyTutorialActive() const override { return false; }
    bool IsLoadingScreenOpened() const override { return false; }
    void OpenRateBoxPopup() override { DebugLog::Log("DEBUG - UI - rate box popup"); }
    void OpenSpecialOfferPopup(Model::Shop::ShopOfferModel& offer) override {
        DebugLog::Log("DEBUG - UI - special offer popup: " + offer.ToString());
    }
    void OpenFamePopup() override { DebugLog::Log("DEBUG - UI - fame popup"); }
    void StartCampTutorial() override { DebugLog::Log("DEBUG - UI - camp tutorial"); }
};

}  // namespace

IGameUi& IGameUi::NullService() {
    // Built on the first call and shared by later callers, so the returned reference stays valid
    // between calls.
    static LoggingUi ui;
    return ui;
}

}  // namespace Commands
