#include "ui/Widgets/Markers/MarkerScreen.h"

#include "engine/ui/RectTransform.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "ui/Screens/ScreenManager.h"

namespace UI::Widgets::Markers {

void MarkerScreen::Awake() { _instance = this; }

void MarkerScreen::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void MarkerScreen::OnOpenScreen(const std::shared_ptr<Popups::PopupConfig>& config) {
    ScreenBehaviour::OnOpenScreen(config);
    if (Engine::GameObject* label = DeveloperModeLabel.Get()) label->SetActive(Constants::DEVELOPER_MODE);
    if (Screens::ScreenManager* manager = AppContext::ScreenManager.Get())
        manager->SpecialLootRectangleRect = SpecialLootRectangle;
}

}  // namespace UI::Widgets::Markers
