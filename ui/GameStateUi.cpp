/*
 * Answers the game state's calls on the user interface through a single object. The popup count,
 * the tutorial check and the loading screen check are read from their own classes at each call,
 * while requests to open a popup or start the camp tutorial write a debug line. Loot markers are
 * accepted and ignored.
 */
#include "ui/GameStateUi.h"

#include "frame/DebugLog.h"
#include "gamestate/commands/GameUi.h"
#include "gamestate/models/shop/ShopOfferModel.h"
#include "ui/Popups/PopupBase.h"
#include "ui/Screens/LoadingScreen.h"
#include "ui/Tutorial/TutorialScreen.h"

namespace UI {

namespace {

class GameStateUi : public Commands::IGameUi {
public:
    void OpenWarningPopup(const std::string& titleText, const std::string& mainText) override {
        DebugLog::Log("DEBUG - UI - warning popup: " + titleText + " / " + mainText);
    }
    void ShowLootMarkers(const Engine::Vector3&, const std::vector<Definition::MaterialPair>&) override {}
    void OpenDailyPuzzleChallangeCompletePopup(const std::string& timeText) override {
        DebugLog::Log("DEBUG - UI - daily puzzle challenge complete popup: next in " + timeText);
    }
    int GetOpenedPopupsCount() const override { return Popups::PopupBase::GetOpenedPopupsCount(); }
    bool IsAnyTutorialActive() const override { return Tutorial::TutorialScreen::IsAnyTutorialActive(); }
    bool IsLoadingScreenOpened() const override { return Screens::LoadingScreen::IsOpened(); }
    void OpenRateBoxPopup() override { DebugLog::Log("DEBUG - UI - rate box popup"); }
    void OpenSpecialOfferPopup(Model::Shop::ShopOfferModel& offer) override {
        DebugLog::Log("DEBUG - UI - special offer popup: " + offer.ToString());
    }
    void OpenFamePopup() override { DebugLog::Log("DEBUG - UI - fame popup"); }
    void StartCampTutorial() override { DebugLog::Log("DEBUG - UI - camp tutorial"); }
};

}  // namespace

void InstallGameStateUi() {
    // SetGameUi receives a plain pointer, so the object is static: it is built on the first call,
    // outlives this function, and a repeated call hands over the same one.
    static GameStateUi ui;
    Commands::SetGameUi(&ui);
}

}  // namespace UI
