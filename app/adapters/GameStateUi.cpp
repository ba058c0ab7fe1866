/*
 * Carries out the game state's requests by opening popups and markers, and answers its questions
 * about what is on screen from the popup, tutorial and loading screen classes. The object keeps no
 * state of its own, so each answer is current at the moment of asking. A popup that the manager
 * cannot supply is skipped without telling the caller. The saving indicator is a separate small
 * service on the same marker screen.
 */
#include "app/adapters/GameStateUi.h"

#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "gamestate/commands/GameUi.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/shop/ShopOfferModel.h"
#include "ui/Popups/Dialogs/RateBoxPopup.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/FamePopupBehaviour.h"
#include "ui/Popups/PopupBase.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Quests/DailyPuzzleChallangeCompletePopup.h"
#include "ui/Popups/Shop/SpecialOfferPopup.h"
#include "ui/Screens/LoadingScreen.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/Markers/LootMarkerBehaviour.h"
#include "ui/Widgets/Markers/MarkerScreen.h"

namespace UI {

namespace {

class PopupGameUi : public Commands::IGameUi {
public:
    void OpenWarningPopup(const std::string& titleText, const std::string& mainText) override {
        Popups::WarningPopup::WarningPopup::Open(titleText, mainText);
    }
    void ShowLootMarkers(const Engine::Vector3& worldPosition, const std::vector<Definition::MaterialPair>& materials) override {
        // Markers are gathered first because the bounce targets are set for the batch as a whole.
        // Each pair gets its own marker, so a material listed twice shows twice, and an empty list
        // makes none.
        std::vector<Engine::Handle<Widgets::Markers::LootMarkerBehaviour>> markers;
        for (const auto& pair : materials)
            markers.emplace_back(
                Widgets::Markers::MarkerScreen::CreateLootMarkerWorld(worldPosition, 0.0f, pair.Id, pair.Amount, true, false));
        Widgets::Markers::LootMarkerBehaviour::SetSetTargetBounceXToMarkers(markers);
    }
    void OpenDailyPuzzleChallangeCompletePopup(const std::string& timeText) override {
        if (auto* popup = Popups::PopupManager::GetPopup<Popups::DailyPuzzleChallangeCompletePopup>()) {
            auto config = std::make_shared<Popups::DailyPuzzleChallangeCompletePopupConfig>();
            config->TimeText = timeText;
            popup->Init(config);
        }
    }
    int GetOpenedPopupsCount() const override { return Popups::PopupBase::GetOpenedPopupsCount(); }
    bool IsAnyTutorialActive() const override { return Tutorial::TutorialScreen::IsAnyTutorialActive(); }
    bool IsLoadingScreenOpened() const override { return Screens::LoadingScreen::IsOpened(); }
    void OpenRateBoxPopup() override {
        if (auto* popup = Popups::PopupManager::GetPopup<Popups::RateBoxPopup::RateBoxPopup>()) popup->Init(nullptr);
    }
    void OpenSpecialOfferPopup(Model::Shop::ShopOfferModel& offer) override {
        // Logged before the lookup, so the request leaves a trace even when no popup opens.
        DebugLog::Log("DEBUG - UI - special offer popup: " + offer.ToString());
        // The popup keeps the offer alive, also when the shop service replaces it meanwhile.
        std::shared_ptr<Model::Shop::ShopOfferModel> held;
        // The reference carries no ownership, so the shared pointer that owns this very object is
        // looked up by address, not by equal content. An equal copy of an offer would not match,
        // and then nothing opens.
        if (AppContext::Models)
            for (const auto& candidate : AppContext::Models->ShopModel->Offers)
                if (candidate.get() == &offer) held = candidate;
        if (held) Popups::Shop::SpecialOfferPopup::Open(std::move(held));
    }
    void OpenFamePopup() override {
        if (auto* popup = Popups::PopupManager::GetPopup<Popups::FamePopupBehaviour>()) popup->Init(nullptr);
    }
    // The camp tutorial's steps come with the tutorial; starting it now would only lock saving.
    void StartCampTutorial() override { DebugLog::Log("DEBUG - UI - camp tutorial"); }
};

}  // namespace

Commands::IGameUi& GameStateUi() {
    static PopupGameUi ui;
    return ui;
}

ISavingIndicator& SavingIndicator() {
    // The class has no name because this one static object is its only use.
    static class : public ISavingIndicator {
    public:
        void Show() override { Widgets::Markers::MarkerScreen::ShowSavingIndicator(); }
    } indicator;
    return indicator;
}

}  // namespace UI
