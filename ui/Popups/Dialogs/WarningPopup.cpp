/*
 * Shows a warning and runs its action once the player confirms. Open builds a simple record from a
 * title, a text and materials, while a caller wanting an action, a sprite or another button text
 * passes its own record to Init. OnInitialized copies the record into the view and keeps just the
 * action, which OnConfirm runs after closing.
 */
#include "ui/Popups/Dialogs/WarningPopup.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/Constants.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Popups/Dialogs/DialogViews.h"
#include "ui/Popups/PopupManager.h"

namespace UI::Popups::WarningPopup {

void WarningPopup::Open(const std::string& titleText, const std::string& mainText,
                        const std::vector<Definition::MaterialPair>& materials) {
    auto* popup = PopupManager::GetPopup<WarningPopup>();
    if (popup == nullptr) return;
    // The fields left alone keep their defaults: "Ok" on the button, no action, no close button,
    // and materials subject to CanShowMaterial.
    auto config = std::make_shared<WarningPopupConfig>();
    config->TitleText = titleText;
    config->MainText = mainText;
    config->Materials = materials;
    popup->Init(config);
}

void WarningPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    using namespace DialogViews;
    auto config = std::dynamic_pointer_cast<WarningPopupConfig>(base);
    // Falling back to defaults also clears the action of an earlier warning, which would otherwise
    // still run on confirm.
    if (!config) config = std::make_shared<WarningPopupConfig>();
    SetText(TitleText, config->TitleText);
    SetText(MainText, config->MainText);
    SetText(ConfirmButtonText, config->ConfirmButtonText);
    _confirmAction = config->ConfirmButtonClickedAction;
    Utils::SceneObjectHelper::SetOnClickListener(ConfirmButton.Get(), [this] { OnConfirm(); });
    if (CloseButton) CloseButton->SetActive(config->ShowCloseButton);
    ShowSprite(InfoImage, config->InfoSprite);
    // Captured by value as a single bool. When false, a material needs CanShowMaterial's consent
    // to get a row.
    const bool all = config->ForceShowAllMaterials;
    FillMaterials(MaterialsHolder, MaterialInfoTemplate, config->Materials,
                  [all](const Definition::MaterialPair& p) { return all || Constants::CanShowMaterial(p.Id); });
    if (MaterialsHolder) MaterialsHolder->SetActive(!config->Materials.empty());
}

void WarningPopup::OnConfirm() {
    // Once per opening: a second tap while it closes does nothing.
    if (!IsOpen()) return;
    // Taken before closing, so the right action runs even if the popup is filled anew during
    // ClosePopup.
    auto action = _confirmAction;
    ClosePopup();
    // An empty std::function would throw when called, and a warning without an action is normal.
    if (action) action();
}

void WarningPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(WarningPopup, PopupBase, "UI.Popups.WarningPopup.WarningPopup",
                                      field("TitleText", &WarningPopup::TitleText), field("MainText", &WarningPopup::MainText),
                                      field("ConfirmButtonText", &WarningPopup::ConfirmButtonText),
                                      field("InfoImage", &WarningPopup::InfoImage),
                                      field("ConfirmButton", &WarningPopup::ConfirmButton),
                                      field("CloseButton", &WarningPopup::CloseButton),
                                      field("MaterialsHolder", &WarningPopup::MaterialsHolder),
                                      field("MaterialInfoTemplate", &WarningPopup::MaterialInfoTemplate));
}

}  // namespace UI::Popups::WarningPopup
