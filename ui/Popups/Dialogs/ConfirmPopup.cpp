/*
 * Fills a yes-or-no dialog from its config and wires the confirm button to OnConfirm, which closes
 * the popup and then calls the configured action with its arguments. The config stays in a member
 * because the click comes long after opening.
 */
#include "ui/Popups/Dialogs/ConfirmPopup.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Popups/Dialogs/DialogViews.h"

namespace UI::Popups::ConfirmPopup {

void ConfirmPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    using namespace DialogViews;
    _config = std::dynamic_pointer_cast<ConfirmPopupConfig>(base);
    // An empty config stands in for a missing one, giving blank texts and no materials.
    if (!_config) _config = std::make_shared<ConfirmPopupConfig>();
    SetText(TitleText, _config->TitleText);
    SetText(MainText, _config->MainText);
    Utils::SceneObjectHelper::SetOnClickListener(ConfirmButton.Get(), [this] { OnConfirm(); });
    FillMaterials(MaterialsHolder, MaterialInfoTemplate, _config->Materials, [](const auto&) { return true; });
    // The holder is hidden when there are no rows to show.
    if (MaterialsHolder) MaterialsHolder->SetActive(!_config->Materials.empty());
}

void ConfirmPopup::OnDeinitialized() { Utils::SceneObjectHelper::ClearOnClickListeners(ConfirmButton.Get()); }

void ConfirmPopup::OnConfirm() {
    if (!IsOpen()) return;
    // With no action set, the click is only logged and the popup stays open.
    if (!_config || !_config->ConfirmAction) {
        DebugLog::Log("You have empty confirm action!", true);
        return;
    }
    // This local reference keeps the action and its arguments alive through ClosePopup, whatever
    // happens to the member meanwhile.
    auto config = _config;
    ClosePopup();
    config->ConfirmAction(config->ConfirmArgs);
}

void ConfirmPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(ConfirmPopup, PopupBase, "UI.Popups.ConfirmPopup.ConfirmPopup",
                                      field("ConfirmButton", &ConfirmPopup::ConfirmButton),
                                      field("TitleText", &ConfirmPopup::TitleText), field("MainText", &ConfirmPopup::MainText),
                                      field("MaterialsHolder", &ConfirmPopup::MaterialsHolder),
                                      field("MaterialInfoTemplate", &ConfirmPopup::MaterialInfoTemplate));
}

}  // namespace UI::Popups::ConfirmPopup
