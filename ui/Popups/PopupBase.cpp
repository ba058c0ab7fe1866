#include "ui/Popups/PopupBase.h"

#include "engine/GameObject.h"

namespace UI::Popups {

void PopupBase::Init(std::shared_ptr<PopupConfig> config) {
    if (!config) config = std::make_shared<PopupConfig>();
    OnCloseAction = config->OnClose;
    // Tutorial-blocked popups are refused while a tutorial runs; no tutorial exists yet, so
    // nothing blocks them.
    gameObject()->SetActive(true);
    _isOpen = true;
    if (_isPopup) ++_openedPopupsCount;
    OnInitialized(config);
}

void PopupBase::Deinit() {
    if (!_isOpen) return;
    _isOpen = false;
    if (_isPopup) --_openedPopupsCount;
    OnDeinitialized();
    // A copy is opened only once, so hiding it is the end of it: nothing keeps closed copies.
    gameObject()->SetActive(false);
    Engine::Destroy(gameObject());
}

void PopupBase::ClosePopup() {
    if (!_isOpen) return;
    Deinit();
    if (OnCloseAction) OnCloseAction();
}

}  // namespace UI::Popups
