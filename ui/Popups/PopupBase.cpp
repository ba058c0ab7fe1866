#include "ui/Popups/PopupBase.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiView.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Tutorial/TutorialScreen.h"

namespace UI::Popups {

void PopupBase::Init(std::shared_ptr<PopupConfig> config) {
    if (!config) config = std::make_shared<PopupConfig>();
    OnCloseAction = config->OnClose;
    if (_isBlockedByActiveTutorial) {
        // Refused: never shown, counted or called back. The copy is not wanted any more.
        if (Tutorial::TutorialScreen::IsAnyTutorialActive()) {
            OnCloseAction = nullptr;
            gameObject()->SetActive(false);
            Engine::Destroy(gameObject());
            return;
        }
        _tutorialToken = Tutorial::TutorialScreen::TutorialInitializedEvent.Add(this, [this] { ClosePopup(); });
    }
    for (const auto& button : CloseButtons)
        if (Engine::Button* b = button.Get()) Utils::SceneObjectHelper::SetOnClickListener(b, [this] { ClosePopup(); });
    gameObject()->SetActive(true);
    _uiPopup = gameObject()->GetComponent<Engine::UiView>();
    if (Engine::UiView* view = _uiPopup.Get()) view->Show(true);
    _isOpen = true;
    if (_isPopup) ++_openedPopupsCount;
    OnInitialized(config);
}

void PopupBase::Deinit() {
    if (!_isOpen) return;
    _isOpen = false;
    if (_tutorialToken != 0) Tutorial::TutorialScreen::TutorialInitializedEvent.Remove(_tutorialToken);
    _tutorialToken = 0;
    if (_isPopup) --_openedPopupsCount;
    OnDeinitialized();
    for (const auto& button : CloseButtons)
        if (Engine::Button* b = button.Get()) Utils::SceneObjectHelper::ClearOnClickListeners(b);
    // A popup view destroys its copy after the hide animation; anything else goes at once, so
    // repeated openings never leave hidden copies behind.
    Engine::UiView* view = _uiPopup.Get();
    if (view != nullptr && view->isPopup) {
        view->Hide(true);
        return;
    }
    if (view != nullptr) view->Hide(false);
    gameObject()->SetActive(false);
    Engine::Destroy(gameObject());
}

void PopupBase::ClosePopup() {
    if (!_isOpen) return;
    Deinit();
    // Kept across the call: the callback may open the next copy of this popup type.
    auto action = OnCloseAction;
    if (action) action();
}

void PopupBase::OnDestroy() {
    if (_tutorialToken != 0) Tutorial::TutorialScreen::TutorialInitializedEvent.Remove(_tutorialToken);
    _tutorialToken = 0;
}

void PopupBase::RegisterType() {
    ENGINE_REGISTER_COMPONENT(PopupBase, "UI.Popups.PopupBase", field("CloseButtons", &PopupBase::CloseButtons));
}

}  // namespace UI::Popups
