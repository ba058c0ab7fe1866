/*
 * Offers energy for a video while the player's free energy time has passed, and otherwise counts
 * down to it. OnInitialized fills the texts and buttons, and Update repeats the panel choice and
 * the countdown at intervals, so the offer appears by itself when the wait ends. A claimed video
 * closes the popup, adds the energy, resets the timer and shows a claim popup. The availability
 * check and the countdown read the same player model time against the device clock.
 */
#include "ui/Popups/Shop/OutOfEnergyPopup.h"

#include <chrono>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/Utils/FormatUtils.h"
#include "frame/services/ads/IAdManager.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Popups/Dialogs/ClaimItemPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Shop/ShopPopupBehaviour.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"

namespace UI::Popups::Shop {

namespace {

// Limits the refresh to one frame in 27, about every 0.45 seconds at 60 frames per second.
constexpr int PANEL_UPDATE_EVERY_FRAMES = 27;

// The device clock, not the frame's server time: the cooldown is the player's own.
DateTime DeviceUtcNow() { return DateTime::FromUtc(Engine::Clock::UtcNow()); }

// The exact moment of the stored time already counts as available. Without models the answer is
// no, so the wait panel is shown.
bool IsFreeEnergyAvailable() {
    return AppContext::Models && !(AppContext::Models->PlayerModel->GetNextFreeEnergyAvailableFrom() > DeviceUtcNow());
}

}  // namespace

// A plain PopupConfig is enough, because OnInitialized ignores its argument. The result is null
// when the manager hands out no popup.
OutOfEnergyPopup* OutOfEnergyPopup::Open() {
    auto* popup = PopupManager::GetPopup<OutOfEnergyPopup>();
    if (popup != nullptr) popup->Init(std::make_shared<PopupConfig>());
    return popup;
}

// Chapters count from 1 and list entries from 0. With the amounts 10, 20, 30, chapter 2 gives 20;
// chapter 5 logs an error and gives 30, and chapter 0 logs it too and gives 10. Missing
// definitions or models, or an empty list, give 0.
std::int32_t OutOfEnergyPopup::VideoEnergyAmount() {
    if (!AppContext::Definitions || !AppContext::Models) return 0;
    const auto& amounts =
        AppContext::Definitions->GetConfigDefinition(Definition::ConfigDefinition::CONFIG_ENERGY_AMOUNT_FOR_VIDEO_BY_CHAPTER).GetIntListValues();
    if (amounts.empty()) return 0;
    const std::int32_t chapter = AppContext::Models->QuestsModel->GetChapter();
    if (chapter < 1 || chapter > static_cast<std::int32_t>(amounts.size())) {
        // The list must hold one entry per chapter; past its end the last one stands in.
        Engine::Log::Error("energy_amount_for_video_by_chapter has no entry for chapter " + std::to_string(chapter));
        return chapter < 1 ? amounts.front() : amounts.back();
    }
    return amounts[static_cast<std::size_t>(chapter - 1)];
}

void OutOfEnergyPopup::OnInitialized(const std::shared_ptr<PopupConfig>&) {
    UpdatePanels();
    if (VideoRewardEnergyAmountText) VideoRewardEnergyAmountText->text = "+" + std::to_string(VideoEnergyAmount());
    if (WatchVideoButton) WatchVideoButton->InitVideoReward(false, [this] { BuyForVideoReward(); });
    UpdateWaitTime();
    if (GoToShopButton) GoToShopButton->InitText("Shop", [this] { OnGoToShopButtonClicked(); });
    // Recorded on each initialization, whichever panel is shown.
    if (AppContext::Models) AppContext::Models->PlayerModel->AddHappenedEvent(HappenedEventId::OUT_OF_ENERGY);
}

// The test uses the global frame count, so the first refresh after opening comes within 27 frames;
// OnInitialized has already filled the panels by then.
void OutOfEnergyPopup::Update() {
    if (!IsOpen() || Engine::Time::frameCount % PANEL_UPDATE_EVERY_FRAMES != 0) return;
    UpdatePanels();
    UpdateWaitTime();
}

// Exactly one of the two panels is active, if both are set.
void OutOfEnergyPopup::UpdatePanels() {
    const bool available = IsFreeEnergyAvailable();
    if (VideoPanel) VideoPanel->SetActive(available);
    if (WaitTimePanel) WaitTimePanel->SetActive(!available);
}

// Leaves the text alone once energy is available, as its panel is then hidden.
void OutOfEnergyPopup::UpdateWaitTime() {
    if (IsFreeEnergyAvailable() || !RemainingWaitTimeText || !AppContext::Models) return;
    const std::int64_t ticks = AppContext::Models->PlayerModel->GetNextFreeEnergyAvailableFrom().Ticks - DeviceUtcNow().Ticks;
    // A tick is 100 nanoseconds, hence the factor: 600,000,000 ticks become 60,000,000,000
    // nanoseconds, or 60 seconds, before the cast to the formatter's own unit.
    RemainingWaitTimeText->text = Utils::FormatUtils::FormatTime(
        std::chrono::duration_cast<Utils::FormatUtils::Duration>(std::chrono::nanoseconds(ticks * 100)));
}

void OutOfEnergyPopup::BuyForVideoReward() {
    // Without an ad manager or a ready video, the energy is given straight away.
    if (AppContext::AdManager == nullptr || !AppContext::AdManager->IsRewardedVideoAvailable()) return OnVideoRewardClaimed();
    // Disabled until the ad answers, so a second tap cannot ask for another video; both the claim
    // and the failure enable it again.
    if (WatchVideoButton) WatchVideoButton->SetEnabled(false);
    std::string placement;
    if (AppContext::Definitions)
        placement = AppContext::Definitions->GetConfigDefinition(Definition::ConfigDefinition::CONFIG_IRONSOURCE_PLACEMENT_OUT_OF_ENERGY).Value;
    // The ad can answer after this object is gone, so the callbacks hold a handle and check it
    // instead of capturing the popup.
    Engine::Handle<OutOfEnergyPopup> self(this);
    AppContext::AdManager->ShowRewardedVideo(
        placement,
        [self] {
            if (auto* popup = self.Get()) popup->OnVideoRewardClaimed();
        },
        [self](const std::string& message) {
            if (auto* popup = self.Get()) popup->OnVideoRewardFailed(message);
        });
}

void OutOfEnergyPopup::OnVideoRewardClaimed() {
    // Once per opening: a second claim while it closes gives nothing.
    if (!IsOpen()) return;
    if (WatchVideoButton) WatchVideoButton->SetEnabled(true);
    // Closing comes before the grant, so that the IsOpen check above turns away any further claim.
    ClosePopup();
    // Read once and used for both the grant and the text, so the claim popup shows the amount that
    // was added.
    const std::int32_t amount = VideoEnergyAmount();
    Commands::Material::AddEnergyCommand add(static_cast<float>(amount), true);
    Commands::Material::ResetFreeEnergyTimerCommand reset;
    // The energy is already added at this point; without a claim popup only the message is
    // missing.
    if (auto* claim = PopupManager::GetPopup<ClaimItemPopup::ClaimItemPopup>()) {
        auto config = std::make_shared<ClaimItemPopup::ClaimItemPopupConfig>();
        config->TitleText = "ENERGY GAINED!";
        config->MainText = "+" + std::to_string(amount);
        config->InfoSprite = Managers::AssetManager::GetMaterialSprite(Definition::ToId(Definition::SpecialMaterialIdsEnum::ENERGY));
        claim->Init(config);
    }
}

// The popup stays open and the timer is untouched, so the player can try again.
void OutOfEnergyPopup::OnVideoRewardFailed(const std::string&) {
    if (WatchVideoButton) WatchVideoButton->SetEnabled(true);
}

// Closes this popup before the shop opens on its energy category.
void OutOfEnergyPopup::OnGoToShopButtonClicked() {
    ClosePopup();
    ShopPopupBehaviour::Open(Constants::SHOP_CATEGORY_ID_ENERGY);
}

void OutOfEnergyPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(OutOfEnergyPopup, PopupBase, "UI.Popups.Shop.OutOfEnergyPopup",
                                      field("VideoPanel", &OutOfEnergyPopup::VideoPanel),
                                      field("VideoRewardEnergyAmountText", &OutOfEnergyPopup::VideoRewardEnergyAmountText),
                                      field("WatchVideoButton", &OutOfEnergyPopup::WatchVideoButton),
                                      field("WaitTimePanel", &OutOfEnergyPopup::WaitTimePanel),
                                      field("RemainingWaitTimeText", &OutOfEnergyPopup::RemainingWaitTimeText),
                                      field("GoToShopButton", &OutOfEnergyPopup::GoToShopButton));
}

}  // namespace UI::Popups::Shop
