/*
 * Runs one visit to a digit lock: OnInitialized builds the reels from the config and shows the
 * locked or the finished state, then a confirm click joins the reels' digits and compares them
 * with the puzzle's entries. A wrong answer starts a blink and a shake and leaves the popup open.
 * A right one sets _isCombinationValidWaitingForClose, which hides the confirm button, blocks
 * further clicks and later tells OnDeinitialized to run the unlock action. The static _instance
 * gives GetCombination its reels and is cleared only after that action has returned.
 */
#include "ui/Popups/CombinationLock/CombinationLockPopup.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "frame/sounds/SoundManager.h"
#include "look/effects/AnimationShakeAutodestroy.h"
#include "ui/Popups/CombinationLock/CombinationLockBehaviour.h"

namespace UI::Popups {

namespace {

void ShowObject(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// Side by side around the holder's middle, as many as the puzzle asks for.
void PlaceReel(Engine::GameObject& reel, int index, int count) {
    auto* rect = reel.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return;
    // Neighbouring reels keep a gap of 40 units. With a width of 200 the pitch is 240, so three
    // reels sit at -240, 0 and 240, and two at -120 and 120.
    const float pitch = rect->sizeDelta.x + 40.0f;
    rect->anchoredPosition.x = pitch * (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f);
}

}  // namespace

std::string CombinationLockPopup::GetCombination() {
    std::string digits;
    // Digits are joined without separators and zeros are kept: reels at 0, 4 and 2 give "042". A
    // reel whose handle is empty adds nothing.
    if (auto* popup = _instance.Get())
        for (const auto& reel : popup->_combinationLocks)
            if (reel) digits += std::to_string(reel->GetActualNumber());
    return digits;
}

void CombinationLockPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    _instance = this;
    _config = std::dynamic_pointer_cast<CombinationLockPopupConfig>(base);
    // A missing config or one of another type is replaced by the defaults, so the code below can
    // use _config unchecked. The default has no puzzle, so IsValid then refuses every combination.
    if (!_config) _config = std::make_shared<CombinationLockPopupConfig>();
    _isCombinationValidWaitingForClose = false;

    _combinationLocks.clear();
    if (CombinationLocksHolder) {
        // Reels left in the holder from before would otherwise stay beside the new ones.
        Utils::SceneObjectHelper::DestroyChildren(CombinationLocksHolder->transform());
        for (int i = 0; i < _config->CombinationLocksCount; ++i) {
            Engine::GameObject* copy = Engine::Instantiate(CombinationLockTemplate, CombinationLocksHolder->transform());
            auto* reel = copy ? copy->GetComponent<CombinationLockBehaviour>() : nullptr;
            if (reel == nullptr) continue;
            // Placed by the loop index, so a copy that failed leaves a gap and the others keep
            // their positions.
            PlaceReel(*copy, i, _config->CombinationLocksCount);
            _combinationLocks.emplace_back(reel);
            reel->Init();
        }
    }

    _contentSocketPuzzle = _config->ContentSocketPuzzle;
    _unlockFromPopupAction = _config->UnlockFromPopupAction;
    Utils::SceneObjectHelper::SetOnClickListener(ConfirmButton.Get(), [this] { OnConfirmationClicked(); });
    RefreshConfirmButtonState();

    if (_config->IsFinished) {
        std::string first;
        // A finished puzzle shows the combination of its first entry; with no entry or no
        // combination the string stays empty and the reels are only locked.
        if (_contentSocketPuzzle && _contentSocketPuzzle->ContentSocketPuzzleData && !_contentSocketPuzzle->ContentSocketPuzzleData->empty())
            first = _contentSocketPuzzle->ContentSocketPuzzleData->front().Combination.value_or("");
        for (std::size_t i = 0; i < _combinationLocks.size(); ++i) {
            auto* reel = _combinationLocks[i].Get();
            if (reel == nullptr) continue;
            reel->SetLock(true, true);
            // A digit the record lacks leaves the reel where it started.
            if (i < first.size() && first[i] >= '0' && first[i] <= '9') reel->SetToNumber(first[i] - '0');
        }
        SetUnlockState();
    } else {
        SetLockState();
    }
}

void CombinationLockPopup::RefreshConfirmButtonState() {
    if (auto* button = ConfirmButton.Get())
        button->gameObject()->SetActive(!_isCombinationValidWaitingForClose && !(_config && _config->IsFinished));
}

void CombinationLockPopup::SetLockState() {
    ShowObject(GlowGreenImage, false);
    ShowObject(GlowRedImage, false);
    if (auto* button = ConfirmButton.Get()) button->gameObject()->SetActive(true);
    ShowObject(CheckFinishImage, false);
}

void CombinationLockPopup::SetUnlockState() {
    ShowObject(GlowGreenImage, true);
    ShowObject(GlowRedImage, false);
    if (auto* button = ConfirmButton.Get()) button->gameObject()->SetActive(false);
    ShowObject(CheckFinishImage, true);
}

bool CombinationLockPopup::IsValid(const std::string& combination) const {
    if (!_contentSocketPuzzle || !_contentSocketPuzzle->ContentSocketPuzzleData) return false;
    // Entries already unlocked no longer count. The whole strings must be equal, so "42" does not
    // match "042".
    for (const auto& entry : *_contentSocketPuzzle->ContentSocketPuzzleData)
        if (!entry.IsUnlocked && entry.Combination && *entry.Combination == combination) return true;
    return false;
}

void CombinationLockPopup::OnConfirmationClicked() {
    // A finished puzzle or a success already on its way takes no second answer.
    if (!IsOpen() || _isCombinationValidWaitingForClose || (_config && _config->IsFinished)) return;
    const std::string combination = GetCombination();
    if (IsValid(combination)) {
        // Set before RefreshConfirmButtonState, which reads it to hide the button. OnDeinitialized
        // reads it too, so the unlock action runs even if the popup closes before the timer ends.
        _isCombinationValidWaitingForClose = true;
        for (auto& reel : _combinationLocks)
            if (reel) reel->SetLock(true, false);
        RefreshConfirmButtonState();
        if (auto* sounds = AppContext::SoundManager.Get()) sounds->PlaySound(sounds->Sound_PuzzleDone, false);
        StartRoutine(AutoClosePopup());
        return;
    }
    // A repeated wrong answer restarts both effects. The old blink must stop first, or two
    // routines would switch the same glow on and off out of step.
    StopShake();
    if (_accessDeniedAnimation != 0) StopRoutine(_accessDeniedAnimation);
    _accessDeniedAnimation = StartRoutine(AccessDeniedAnimation());
    if (auto* holder = PopupHolderGO.Get()) {
        auto* shake = holder->AddComponent<Game::Look::AnimationShakeAutodestroy>();
        shake->Init(holder->transform(), 50.0f, 8.0f / CanvasUnitsPerPixel(*this), 0.5f);
        _autodestroyShake = shake;
    }
}

void CombinationLockPopup::StopShake() {
    // The handle is checked because there may be no shake to stop: none was started, or it has
    // already removed itself.
    if (auto* shake = _autodestroyShake.Get()) {
        shake->Deinit();
        Engine::DestroyImmediate(shake);
    }
    _autodestroyShake = nullptr;
}

// Red shows from 0 to 0.25 s and again from 0.5 to 0.75 s. Clearing the id at the end keeps the
// next wrong answer from stopping a routine that has already finished.
Engine::Routine CombinationLockPopup::AccessDeniedAnimation() {
    ShowObject(GlowRedImage, true);
    co_await Engine::Wait::Seconds(0.25f);
    ShowObject(GlowRedImage, false);
    co_await Engine::Wait::Seconds(0.25f);
    ShowObject(GlowRedImage, true);
    co_await Engine::Wait::Seconds(0.25f);
    ShowObject(GlowRedImage, false);
    _accessDeniedAnimation = 0;
}

Engine::Routine CombinationLockPopup::AutoClosePopup() {
    // With the close buttons hidden, the success state stays up for its two seconds unless other
    // code closes the popup.
    for (const auto& button : CloseButtons)
        if (auto* b = button.Get()) b->gameObject()->SetActive(false);
    SetUnlockState();
    co_await Engine::Wait::Seconds(2.0f);
    // Closed some other way meanwhile: that close already handed the success over.
    if (IsOpen()) ClosePopup();
}

void CombinationLockPopup::OnDeinitialized() {
    if (_isCombinationValidWaitingForClose && _unlockFromPopupAction) {
        // The copy keeps the callable alive while it runs, even if the action leads to the member
        // being reassigned. It runs before _instance is cleared, because GetCombination returns an
        // empty string without an instance.
        auto action = _unlockFromPopupAction;
        action();
    }
    // Cleared only while it still points here, so another popup that has taken the slot in the
    // meantime keeps it.
    if (_instance.Get() == this) _instance = nullptr;
    StopShake();
    Utils::SceneObjectHelper::ClearOnClickListeners(ConfirmButton.Get());
}

void CombinationLockPopup::OnDestroy() {
    // Destruction releases the slot under the same condition as closing does.
    if (_instance.Get() == this) _instance = nullptr;
    PopupBase::OnDestroy();
}

void CombinationLockPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(CombinationLockPopup, SocketPuzzlePopup, "UI.Popups.CombinationLockPopup",
                                      field("CombinationLocksHolder", &CombinationLockPopup::CombinationLocksHolder),
                                      field("CombinationLockTemplate", &CombinationLockPopup::CombinationLockTemplate),
                                      field("PopupHolderGO", &CombinationLockPopup::PopupHolderGO),
                                      field("ConfirmButton", &CombinationLockPopup::ConfirmButton),
                                      field("CheckFinishImage", &CombinationLockPopup::CheckFinishImage),
                                      field("GlowRedImage", &CombinationLockPopup::GlowRedImage),
                                      field("GlowGreenImage", &CombinationLockPopup::GlowGreenImage));
}

}  // namespace UI::Popups
