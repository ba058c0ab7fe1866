/*
 * Records one answer to the rating question and pays a material reward for a yes. OnInitialized
 * reads the reward from the definitions into _materialId and _amount, shows it and connects the
 * buttons; OnYes grants those same stored values, so the player gets what was displayed. Each
 * answer requires the popup to be open and closes it afterwards.
 */
#include "ui/Popups/Dialogs/RateBoxPopup.h"

#include "engine/Numbers.h"
#include "engine/SystemServices.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/commands/player/RateBoxClosedCommand.h"
#include "gamestate/definitions/Definitions.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::Popups::RateBoxPopup {

namespace {
constexpr const char* kApplicationId = "com.strata.game";
using Answer = Commands::Player::RateBoxClosedCommand::Answer;
}  // namespace

std::string RateBoxPopup::StorePageUrl() { return std::string("https://play.google.com/store/apps/details?id=") + kApplicationId; }

void RateBoxPopup::OnInitialized(const std::shared_ptr<PopupConfig>&) {
    // Definitions must be loaded before this popup opens, as the pointer is followed directly.
    const auto& definitions = *AppContext::Definitions;
    _materialId = definitions.GetConfigDefinition("rate_box_reward_material_id").GetIntValue();
    _amount = definitions.GetConfigDefinition("rate_box_reward_material_amount").GetIntValue();
    // An amount of 5 is shown as "x5".
    if (RewardInfo) RewardInfo->Init(_materialId, "x" + Engine::Numbers::Format(_amount), "");
    Utils::SceneObjectHelper::SetOnClickListener(NoButton.Get(), [this] {
        if (!IsOpen()) return;  // one answer per opening
        Commands::Player::RateBoxClosedCommand answer(Answer::No);
        ClosePopup();
    });
    Utils::SceneObjectHelper::SetOnClickListener(AskButton.Get(), [this] {
        if (!IsOpen()) return;  // one answer per opening
        // Asking later is recorded as an answer of its own, though like a no it closes without a
        // reward.
        Commands::Player::RateBoxClosedCommand answer(Answer::Ask);
        ClosePopup();
    });
    Utils::SceneObjectHelper::SetOnClickListener(YesButton.Get(), [this] { OnYes(); });
}

void RateBoxPopup::OnYes() {
    if (!IsOpen()) return;
    Commands::Player::RateBoxClosedCommand answer(Answer::Yes);
    // One list serves both the grant and the thanks, so the two cannot differ.
    const std::vector<Definition::MaterialPair> reward{{_materialId, _amount}};
    Commands::Material::MaterialsAddCommand give(reward);
    // The reward is granted before this lookup. If no rewards popup is available, the thanks and
    // the store page are skipped but the reward stands.
    if (auto* thanks = PopupManager::GetPopup<RewardsPopup>()) {
        auto config = std::make_shared<RewardsPopupConfig>("Thank you!", reward, false, RewardsPopupConfig::RewardCause::Other, "");
        // Captures nothing, because StorePageUrl is static; it can therefore run long after this
        // popup has closed.
        config->OnClose = [] { Engine::SystemServices::OpenURL(StorePageUrl()); };
        thanks->Init(config);
    }
    ClosePopup();
}

void RateBoxPopup::RegisterType() {
    // The quoted names are plain strings, so renaming a C++ member does not change them.
    ENGINE_REGISTER_DERIVED_COMPONENT(RateBoxPopup, PopupBase, "UI.Popups.RateBoxPopup.RateBoxPopup",
                                      field("RewardInfo", &RateBoxPopup::RewardInfo), field("NoButton", &RateBoxPopup::NoButton),
                                      field("YesButton", &RateBoxPopup::YesButton), field("AskButton", &RateBoxPopup::AskButton));
}

}  // namespace UI::Popups::RateBoxPopup
