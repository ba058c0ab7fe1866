/*
 * Holds the behaviour of four small widgets that do not depend on each other. The buy button's
 * Init methods each set the click callback, fill in the price or text where there is one, and pick
 * a state on the state machine. The timer is polled from Update, compares the server time with its
 * end time and fires its callback once that has passed. The link button opens its address on a
 * click, and the themed image picks its sprite once, at Start.
 */
#include "ui/Widgets/SharedComponents/SmallWidgets.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/SystemServices.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Utils/FormatUtils.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Components/StateMachineComponent.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::SharedComponents {

using Definition::SpecialMaterialIdsEnum;
using Definition::ToId;

// Each Init method ends up here, so a button switched off with SetEnabled(false) can be clicked
// again after any of them.
void BuyButtonBehaviour::Prepare(std::function<void()> callback) {
    if (Button) Button->interactable = true;
    Utils::SceneObjectHelper::SetOnClickListener(Button.Get(), std::move(callback));
}

void BuyButtonBehaviour::Select(const std::string& state) {
    if (StateMachine) StateMachine->SetState(state);
}

void BuyButtonBehaviour::InitMaterialPrice(const Definition::MaterialPair& price, std::function<void()> callback) {
    Prepare(std::move(callback));
    // Video and free prices are recognised by their special ids; their amount is ignored and
    // MaterialInfo keeps what it had.
    if (price.Id == ToId(SpecialMaterialIdsEnum::VIDEO_REWARD)) return Select(VideoRewardState);
    if (price.Id == ToId(SpecialMaterialIdsEnum::FREE)) return Select(FreeState);
    if (MaterialInfo) MaterialInfo->Init(price.Id, Engine::Numbers::Format(price.Amount), "");
    Select(price.Id == ToId(SpecialMaterialIdsEnum::GEM) ? GemState : MaterialState);
}

void BuyButtonBehaviour::InitMaterialsPrice(const std::vector<Definition::MaterialPair>& prices, std::function<void()> callback) {
    if (prices.size() != 1) Engine::Log::Warning("Cannot init BuyButton with more or less than one material!");
    // An empty list gives a free button. With two or more prices only the first is shown, after
    // the warning above.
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
        // The disabled colour is written straight onto the background, so enabling sets the
        // current state once more and leaves the look to the state machine.
        if (StateMachine) StateMachine->SetState(StateMachine->GetState());
    } else if (ButtonBackgroundImage) {
        ButtonBackgroundImage->color = Disabled;
    }
}

void TimerBehaviour::Init(DateTime endTime, std::function<void()> timeoutCallback) {
    _endTime = endTime;
    _timeoutCallback = std::move(timeoutCallback);
    // Activated before the refresh, because an end time already past may hide the object again and
    // call back within Init itself.
    gameObject()->SetActive(true);
    RefreshTime();
}

void TimerBehaviour::Init(double endTimestamp, std::function<void()> timeoutCallback) {
    // Seconds become ticks of 100 ns: 1.5 turns into 15,000,000.
    Init(DateTime(static_cast<std::int64_t>(endTimestamp * 10'000'000.0), DateTimeKind::Utc), std::move(timeoutCallback));
}

void TimerBehaviour::RefreshTime() {
    const DateTime now = AppContext::ServerTime;
    if (now <= _endTime) {
        if (TimerText)
            TimerText->text = Utils::FormatUtils::FormatTime(
                std::chrono::duration_cast<Utils::FormatUtils::Duration>(std::chrono::nanoseconds((_endTime.Ticks - now.Ticks) * 100)));
        return;
    }
    if (HideOnTimeout) gameObject()->SetActive(false);
    else if (TimerText) TimerText->text = "0s";
    // MinValue marks a timer that has fired or was never started, so later updates stop here
    // without a second callback.
    if (_endTime == DateTime::MinValue()) return;
    _endTime = DateTime::MinValue();
    // The end time is cleared first and the callback runs from a copy, so it may call Init on this
    // same timer: the new end time and callback stay in place.
    if (auto callback = _timeoutCallback) callback();
}

void OpenURLButtonBehaviour::Awake() {
    _button = gameObject()->GetComponent<Engine::Button>();
    Utils::SceneObjectHelper::SetOnClickListener(_button.Get(), [this] { Engine::SystemServices::OpenURL(Url); });
}

// The click listener captures this, so it is cleared before the component goes away.
void OpenURLButtonBehaviour::OnDestroy() { Utils::SceneObjectHelper::ClearOnClickListeners(_button.Get()); }

void SwapSpriteByThemeBehaviour::Start() {
    if (!TargetImage) return;
    // Cleared first, so a theme without an entry leaves the image without a sprite.
    TargetImage->sprite = nullptr;
    for (const auto& entry : Sprites)
        if (entry.Theme == Constants::APP_VERSION) {
            TargetImage->sprite = entry.Sprite;
            return;
        }
}

}  // namespace UI::SharedComponents
