/*
 * Sets up a buy button for one kind of offer at a time. Each Init method goes through Prepare,
 * which makes the button clickable and attaches the callback, then fills in any content and picks
 * a look by setting a named state on StateMachine. SetEnabled changes clickability afterwards
 * without touching the callback.
 */
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"

#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Components/StateMachineComponent.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::SharedComponents {

using Definition::SpecialMaterialIdsEnum;
using Definition::ToId;

void BuyButtonBehaviour::Prepare(std::function<void()> callback) {
    // Undoes an earlier SetEnabled(false), so a button that should start disabled must be disabled
    // after its Init call.
    if (Button) Button->interactable = true;
    Utils::SceneObjectHelper::SetOnClickListener(Button.Get(), std::move(callback));
}

void BuyButtonBehaviour::Select(const std::string& state) {
    if (StateMachine) StateMachine->SetState(state);
}

void BuyButtonBehaviour::InitMaterialPrice(const Definition::MaterialPair& price, std::function<void()> callback) {
    Prepare(std::move(callback));
    // Video and free are encoded as special material ids. Both return before MaterialInfo is
    // filled, so it keeps its earlier content.
    if (price.Id == ToId(SpecialMaterialIdsEnum::VIDEO_REWARD)) return Select(VideoRewardState);
    if (price.Id == ToId(SpecialMaterialIdsEnum::FREE)) return Select(FreeState);
    if (MaterialInfo) MaterialInfo->Init(price.Id, Engine::Numbers::Format(price.Amount), "");
    // Gems get the same icon and amount setup as other materials and differ only in the state
    // chosen.
    Select(price.Id == ToId(SpecialMaterialIdsEnum::GEM) ? GemState : MaterialState);
}

void BuyButtonBehaviour::InitMaterialsPrice(const std::vector<Definition::MaterialPair>& prices, std::function<void()> callback) {
    // Only a warning: with two prices the first is shown and the second ignored, while an empty
    // list turns into a free button.
    if (prices.size() != 1) Engine::Log::Warning("Cannot init BuyButton with more or less than one material!");
    if (prices.empty()) return InitFree(std::move(callback));
    InitMaterialPrice(prices.front(), std::move(callback));
}

void BuyButtonBehaviour::InitVideoReward(bool claimDouble, std::function<void()> callback) {
    Prepare(std::move(callback));
    Select(claimDouble ? VideoReward2xState : VideoRewardState);
}

void BuyButtonBehaviour::InitText(const std::string& text, std::function<void()> callback) {
    Prepare(std::move(callback));
    if (TextInfo) TextInfo->text = text;
    Select(TextState);
}

void BuyButtonBehaviour::InitFree(std::function<void()> callback) {
    Prepare(std::move(callback));
    Select(FreeState);
}

void BuyButtonBehaviour::SetEnabled(bool enable) {
    if (Button) Button->interactable = enable;
    if (enable) {
        // Disabling overwrites the background colour without saving it, so enabling has no colour
        // to restore and instead sets the current state again.
        if (StateMachine) StateMachine->SetState(StateMachine->GetState());
    } else if (ButtonBackgroundImage) {
        ButtonBackgroundImage->color = Disabled;
    }
}

// The state names are registered as fields too, so they can differ per button; each must match a
// state that its StateMachine knows.
void BuyButtonBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(BuyButtonBehaviour, "UI.SharedComponents.BuyButtonBehaviour",
                              field("ButtonBackgroundImage", &BuyButtonBehaviour::ButtonBackgroundImage),
                              field("Button", &BuyButtonBehaviour::Button), field("MaterialInfo", &BuyButtonBehaviour::MaterialInfo),
                              field("TextInfo", &BuyButtonBehaviour::TextInfo), field("Disabled", &BuyButtonBehaviour::Disabled),
                              field("StateMachine", &BuyButtonBehaviour::StateMachine),
                              field("FreeState", &BuyButtonBehaviour::FreeState),
                              field("MaterialState", &BuyButtonBehaviour::MaterialState),
                              field("GemState", &BuyButtonBehaviour::GemState),
                              field("VideoRewardState", &BuyButtonBehaviour::VideoRewardState),
                              field("VideoReward2xState", &BuyButtonBehaviour::VideoReward2xState),
                              field("TextState", &BuyButtonBehaviour::TextState));
}

}  // namespace UI::SharedComponents
