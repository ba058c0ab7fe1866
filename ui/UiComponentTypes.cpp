#include "ui/UiComponentTypes.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Screens/CampScreen.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/IntroScreen.h"
#include "ui/Screens/LoadingScreen.h"
#include "ui/Screens/MapScreen.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Screens/ScreenManager.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/Markers/MarkerScreen.h"

namespace UI {

void RegisterComponentTypes() {
    using namespace UI::Popups;
    using namespace UI::Screens;

    ENGINE_REGISTER_COMPONENT(PopupBase, "UI.Popups.PopupBase", field("CloseButtons", &PopupBase::CloseButtons));
    ENGINE_REGISTER_COMPONENT(PopupManager, "UI.Popups.PopupManager", field("Popups", &PopupManager::Popups));
    ENGINE_REGISTER_DERIVED_COMPONENT(RewardsPopup, PopupBase, "UI.Popups.RewardsPopup");

    ENGINE_REGISTER_COMPONENT(ScreenBehaviour, "UI.Screens.ScreenBehaviour");
    ENGINE_REGISTER_COMPONENT(ScreenManager, "UI.Screens.ScreenManager");
    ENGINE_REGISTER_DERIVED_COMPONENT(MarkerBottomScreen, ScreenBehaviour, "UI.Screens.MarkerBottomScreen");
    ENGINE_REGISTER_DERIVED_COMPONENT(Tutorial::TutorialScreen, ScreenBehaviour, "UI.Tutorial.TutorialScreen");
    ENGINE_REGISTER_DERIVED_COMPONENT(Widgets::Markers::MarkerScreen, ScreenBehaviour, "UI.Widgets.Markers.MarkerScreen",
                                      field("SpecialLootRectangle", &Widgets::Markers::MarkerScreen::SpecialLootRectangle),
                                      field("DeveloperModeLabel", &Widgets::Markers::MarkerScreen::DeveloperModeLabel));

    ENGINE_REGISTER_DERIVED_COMPONENT(LoadingScreen, PopupBase, "UI.Screens.LoadingScreen");
    ENGINE_REGISTER_DERIVED_COMPONENT(IntroScreen, PopupBase, "UI.Screens.IntroScreen");
    ENGINE_REGISTER_DERIVED_COMPONENT(IngameScreen, PopupBase, "UI.Screens.IngameScreen");
    ENGINE_REGISTER_DERIVED_COMPONENT(MapScreen, PopupBase, "UI.Screens.MapScreen");
    ENGINE_REGISTER_DERIVED_COMPONENT(CampScreen, PopupBase, "UI.Screens.CampScreen");
}

}  // namespace UI
