/*
 * Watches the player's progress and opens the matching tutorial or popup through the game UI
 * service. The camp tutorial and fame managers react to player events, subscribing in OnEnable and
 * unsubscribing in OnDisable; the rate box and special offer managers poll every few hundred
 * frames. All of them do nothing while no models exist.
 */
#include "gamestate/services/TriggerManagers.h"

#include "engine/Time.h"
#include "frame/AppContext.h"
#include "gamestate/commands/GameUi.h"
#include "gamestate/models/Models.h"
#include "frame/services/ServiceTable.h"

namespace {

// The two periods share no factor, so both checks fall on the same frame only every 237 * 239 =
// 56643 frames.
constexpr int RATE_BOX_EVERY_FRAMES = 237;
constexpr int SPECIAL_OFFER_EVERY_FRAMES = 239;
constexpr int SPECIAL_OFFER_CATEGORY = 1;

bool screenIdle() {
    auto& ui = Service<Commands::IGameUi>();
    return !ui.IsAnyTutorialActive() && ui.GetOpenedPopupsCount() <= 0;
}

}  // namespace

// ---- camp tutorial

void CampTutorialManager::OnEnable() {
    if (!AppContext::Models) return;
    AppContext::Models->PlayerModel->Events.OnHappenedEventsChanged.Add(this, [this] { OnSomethingHappend(); });
}

void CampTutorialManager::OnDisable() {
    if (AppContext::Models) AppContext::Models->PlayerModel->Events.OnHappenedEventsChanged.RemoveOwner(this);
}

void CampTutorialManager::OnSomethingHappend() {
    if (!AppContext::Models) return;
    auto& models = *AppContext::Models;
    const auto& player = *models.PlayerModel;
    if (!player.IsHappenedEvent(HappenedEventId::SECOND_QUEST_COMPLETE)) return;
    if (player.IsTutorialIdFinished(TutorialId::TUTORIAL_CAMP)) return;
    if (!models.LevelsModel->CurrentLevel || _tutorialCampTriggered) return;
    // Set before the routine starts, so further events during its wait do not start a second one.
    _tutorialCampTriggered = true;
    StartRoutine(TryToOpenCampTutorial());
}

Engine::Routine CampTutorialManager::TryToOpenCampTutorial() {
    co_await Engine::Wait::Seconds(0.1f);
    // The body runs before the test, so at least one frame end passes even with no popup open, and
    // the tutorial waits until the last popup has closed.
    do {
        co_await Engine::Wait::EndOfFrame();
    } while (Service<Commands::IGameUi>().GetOpenedPopupsCount() > 0);
    // Checked again because the level may have ended during the wait. In that case the flag is
    // cleared, so a later event can try once more.
    if (AppContext::Models && AppContext::Models->LevelsModel->CurrentLevel)
        Service<Commands::IGameUi>().StartCampTutorial();
    else
        _tutorialCampTriggered = false;
}

// ---- fame

void FameManager::OnEnable() {
    if (!AppContext::Models) return;
    AppContext::Models->PlayerModel->Events.OnFameChanged.Add(this, [this] { OnFameChanged(); });
}

void FameManager::OnDisable() {
    if (AppContext::Models) AppContext::Models->PlayerModel->Events.OnFameChanged.RemoveOwner(this);
}

void FameManager::OnFameChanged() { Service<Commands::IGameUi>().OpenFamePopup(); }

// ---- rate box

void RateBoxManager::Update() {
    if (Engine::Time::frameCount % RATE_BOX_EVERY_FRAMES != 0 || !AppContext::Models) return;
    const DateTime next = AppContext::Models->PlayerModel->NextRateBoxAt;
    // The maximum date means the box is not to be shown, so the manager switches itself off.
    if (next == DateTime::MaxValue()) {
        SetEnabled(false);
        return;
    }
    // The minimum date lies before any real server time and would pass the test below at once, so
    // it has to be ruled out first.
    if (next == DateTime::MinValue()) return;
    if (next < AppContext::ServerTime && screenIdle()) Service<Commands::IGameUi>().OpenRateBoxPopup();
}

// ---- special offer

void SpecialOfferManager::Update() {
    if (Engine::Time::frameCount % SPECIAL_OFFER_EVERY_FRAMES != 0 || !AppContext::Models) return;
    auto& models = *AppContext::Models;
    auto& shop = *models.ShopModel;
    // Unlike the rate box, a minimum date is not ruled out here: it counts as due.
    if (!(shop.NextSpecialOfferPopupAt < AppContext::ServerTime)) return;
    if (!screenIdle() || Service<Commands::IGameUi>().IsLoadingScreenOpened()) return;
    if (!models.PlayerModel->IsHappenedEvent(HappenedEventId::SPECIAL_OFFER_POPUP_UNLOCKED)) return;
    auto* offer = shop.GetFirstOfferByCategory(SPECIAL_OFFER_CATEGORY);
    // Only the first offer of the category is looked at; if it has expired, no other is tried.
    if (offer == nullptr || offer->IsExpired(AppContext::ServerTime)) return;
    Service<Commands::IGameUi>().OpenSpecialOfferPopup(*offer);
}
