/*
 * Attaches a click handler at start that fills a fresh popup configuration from the component's
 * own fields and hands it to the information popup.
 */
#include "ui/Screens/CustomInfoButtonBehaviour.h"

#include <memory>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Popups/Dialogs/InfoPopup.h"
#include "ui/Popups/PopupManager.h"

namespace UI::Screens {

void CustomInfoButtonBehaviour::Start() {
    Utils::SceneObjectHelper::SetOnClickListener(MainButton.Get(), [this] {
        using Popups::InfoPopup::InfoPopup;
        // Without a popup from the manager the click does nothing, and no configuration is built.
        if (auto* popup = Popups::PopupManager::GetPopup<InfoPopup>()) {
            auto config = std::make_shared<Popups::InfoPopup::InfoPopupConfig>();
            // The fields are read at click time through the captured this, so a text or picture
            // changed after Start shows on the next click.
            config->TitleText = InfoTitle;
            config->BodyText = InfoText;
            config->ImageSprite = InfoSprite;
            popup->Init(config);
        }
    });
}

// Registers the button and the three content fields by name, which is how they can be set from
// outside the code.
void CustomInfoButtonBehaviour::RegisterType() {
    using C = CustomInfoButtonBehaviour;
    ENGINE_REGISTER_COMPONENT(C, "UI.Screens.CustomInfoButtonBehaviour", field("MainButton", &C::MainButton),
                              field("InfoSprite", &C::InfoSprite), field("InfoTitle", &C::InfoTitle),
                              field("InfoText", &C::InfoText));
}

}  // namespace UI::Screens
