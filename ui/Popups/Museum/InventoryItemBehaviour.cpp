/*
 * Sets up one entry widget as a material, artifact or spirit. Each Init method fills the parts its
 * kind needs, switches the others off through ShowParts, stores the text and sprite for the
 * details popup and attaches the tap handler. OnButtonClicked later builds the popup from those
 * stored values, so an Init method has to run first. Deinit removes the handlers and also runs on
 * destruction.
 */
#include "ui/Popups/Museum/InventoryItemBehaviour.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Numbers.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/Museum/ArtifactImageBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::SharedComponents {

namespace {

// Switches the component's whole game object, not just the component; an unassigned handle is
// skipped.
template <class T>
void ShowObjectOf(const Engine::Handle<T>& part, bool shown) {
    if (T* component = part.Get()) component->gameObject()->SetActive(shown);
}

}  // namespace

// Takes a flag for every optional part, so an entry reused for another kind keeps nothing visible
// from the previous one. The name is shown for all kinds.
void InventoryItemBehaviour::ShowParts(bool itemImage, bool artifactImage, bool count, bool materialInfo) {
    ShowObjectOf(ItemImage, itemImage);
    ShowObjectOf(ArtifactImage, artifactImage);
    ShowObjectOf(CountText, count);
    ShowObjectOf(MaterialInfo, materialInfo);
    ShowObjectOf(NameText, true);
}

void InventoryItemBehaviour::InitMaterial(std::int32_t materialId) {
    // The definitions are dereferenced directly, so they must be loaded before an entry is set up.
    const auto& material = AppContext::Definitions->GetMaterialDefinition(materialId);
    const Engine::SpritePtr sprite = Managers::AssetManager::GetMaterialSprite(materialId);
    // In developer mode the id follows the name, as in "Wood [12]"; the popup title shows it too,
    // since it is copied from this text.
    if (NameText)
        NameText->text = Constants::DEVELOPER_MODE ? material.LocaName + " [" + std::to_string(materialId) + "]"
                                                   : material.LocaName;
    if (ItemImage) ItemImage->sprite = sprite;
    // Zero decimals: the count is shown as a whole number.
    if (CountText && AppContext::Models)
        CountText->text = Engine::Numbers::FormatFixed(AppContext::Models->PlayerModel->GetMaterialCountInInventory(materialId), 0);
    ShowParts(true, false, true, false);
    InfoText = material.LocaDesc;
    InfoSprite = sprite;
    Utils::SceneObjectHelper::SetOnClickListener(Button.Get(), [this] { OnButtonClicked(); });
}

void InventoryItemBehaviour::InitArtifact(std::int32_t artifactId, int amount, int totalAmount) {
    const auto& artifact = AppContext::Definitions->GetCampArtifactDefinition(artifactId);
    if (NameText) NameText->text = artifact.LocaName;
    // The casts avoid integer division: 3 of 4 gives 0.75 instead of 0. A total of zero gives an
    // empty fill rather than a division by zero.
    if (ArtifactImage)
        ArtifactImage->Init(artifactId, totalAmount > 0 ? static_cast<float>(amount) / static_cast<float>(totalAmount) : 0.0f);
    if (CountText) CountText->text = std::to_string(amount) + "/" + std::to_string(totalAmount);
    ShowParts(false, true, true, false);
    InfoText = artifact.LocaDesc;
    InfoSprite = Managers::AssetManager::GetArtifactSprite(artifactId);
    Utils::SceneObjectHelper::SetOnClickListener(Button.Get(), [this] { OnButtonClicked(); });
}

void InventoryItemBehaviour::InitSpirit(std::int32_t spiritId, std::function<void(std::int32_t)> clickedCallback) {
    _spiritId = spiritId;
    const auto& spirit = AppContext::Definitions->GetSpiritDefinition(spiritId);
    const Engine::SpritePtr sprite = Managers::AssetManager::GetSpiritSprite(spiritId);
    if (NameText) NameText->text = spirit.LocaName;
    if (ItemImage) ItemImage->sprite = sprite;
    // Spirits show their energy capacity in the material info part, so the count text is hidden
    // below.
    if (MaterialInfo) MaterialInfo->Init(std::to_string(spirit.EnergyCapacity));
    ShowParts(true, false, false, true);
    // The popup for a spirit repeats the name as its main text.
    InfoText = spirit.LocaName;
    InfoSprite = sprite;
    // A given callback replaces the popup. It is moved into the listener together with the id, so
    // that listener does not touch this entry.
    if (clickedCallback)
        Utils::SceneObjectHelper::SetOnClickListener(Button.Get(), [callback = std::move(clickedCallback), spiritId] { callback(spiritId); });
    else
        Utils::SceneObjectHelper::SetOnClickListener(Button.Get(), [this] { OnButtonClicked(); });
}

void InventoryItemBehaviour::OnButtonClicked() {
    auto* popup = Popups::PopupManager::GetPopup<Popups::WarningPopup::WarningPopup>();
    if (popup == nullptr) return;
    auto config = std::make_shared<Popups::WarningPopup::WarningPopupConfig>();
    // The title is read from the label at the tap, so it matches what the entry displays; without
    // a label it is empty.
    config->TitleText = NameText ? NameText->text : std::string();
    config->MainText = InfoText;
    config->InfoSprite = InfoSprite;
    popup->Init(config);
}

// Listeners may hold a pointer to this entry, so they must be cleared before it goes away.
void InventoryItemBehaviour::Deinit() { Utils::SceneObjectHelper::ClearOnClickListeners(Button.Get()); }

void InventoryItemBehaviour::RegisterType() {
    using Self = InventoryItemBehaviour;
    ENGINE_REGISTER_COMPONENT(Self, "UI.SharedComponents.InventoryItemBehaviour", field("ItemImage", &Self::ItemImage),
                              field("ArtifactImage", &Self::ArtifactImage), field("CountText", &Self::CountText),
                              field("NameText", &Self::NameText), field("MaterialInfo", &Self::MaterialInfo),
                              field("GameNotification", &Self::GameNotification), field("Button", &Self::Button));
}

}  // namespace UI::SharedComponents
