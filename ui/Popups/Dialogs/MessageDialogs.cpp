/*
 * Fills several small popups from their configuration records and runs the actions those records
 * carry. OnInitialized receives a record as the base type, casts it to the popup's own type and
 * copies its values into the view through the helpers at the top. A record of another type gives
 * default values in the warning and confirmation, empties the sign, and leaves the other views as
 * they were. On a confirm tap the action is secured first, then the popup closes, then the action
 * runs, so the action finds this popup already told to close.
 */
#include "ui/Popups/Dialogs/MessageDialogs.h"

#include "engine/Numbers.h"
#include "engine/Transform.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::Popups {

namespace {

using Utils::SceneObjectHelper;

// An unset handle is skipped, so a view may leave the text out.
void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Clears the holder and adds one row per pair that `show` lets through.
template <class Show>
void FillMaterials(const Engine::Handle<Engine::GameObject>& holder, const Engine::TemplateRef& row,
                   const std::vector<Definition::MaterialPair>& materials, Show show) {
    if (!holder) return;
    // Rows from an earlier filling go first, otherwise they would pile up when the popup is opened
    // again.
    SceneObjectHelper::DestroyChildren(holder->transform());
    for (const auto& pair : materials) {
        if (!show(pair)) continue;
        Engine::GameObject* copy = Engine::Instantiate(row, holder->transform());
        // The null test covers a failed copy as well as a template without the component; the loop
        // then goes on to the next material.
        if (auto* info = copy ? copy->GetComponent<SharedComponents::MaterialInfoBehaviour>() : nullptr)
            info->Init(pair.Id, pair.Amount, false, "");
    }
}

void ShowSprite(const Engine::Handle<Engine::Image>& image, const Engine::SpritePtr& sprite) {
    if (!image) return;
    // Switched both ways, so an image hidden by a record without a sprite comes back with the next
    // record that has one.
    image->gameObject()->SetActive(sprite != nullptr);
    if (sprite) image->sprite = sprite;
}

}  // namespace

// ---- warning

void WarningPopup::WarningPopup::Open(const std::string& titleText, const std::string& mainText,
                                      const std::vector<Definition::MaterialPair>& materials) {
    auto* popup = PopupManager::GetPopup<WarningPopup>();
    if (popup == nullptr) return;
    // Fields not set here keep their defaults: the button reads "Ok", confirming only closes, and
    // the close button is hidden.
    auto config = std::make_shared<WarningPopupConfig>();
    config->TitleText = titleText;
    config->MainText = mainText;
    config->Materials = materials;
    popup->Init(config);
}

void WarningPopup::WarningPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    auto config = std::dynamic_pointer_cast<WarningPopupConfig>(base);
    // The default record replaces texts and action left from an earlier opening, so a stale action
    // cannot run.
    if (!config) config = std::make_shared<WarningPopupConfig>();
    SetText(TitleText, config->TitleText);
    SetText(MainText, config->MainText);
    SetText(ConfirmButtonText, config->ConfirmButtonText);
    _confirmAction = config->ConfirmButtonClickedAction;
    SceneObjectHelper::SetOnClickListener(ConfirmButton.Get(), [this] { OnConfirm(); });
    if (CloseButton) CloseButton->SetActive(config->ShowCloseButton);
    ShowSprite(InfoImage, config->InfoSprite);
    // Copied to a local so that the filter captures one bool by value and not the record.
    const bool all = config->ForceShowAllMaterials;
    FillMaterials(MaterialsHolder, MaterialInfoTemplate, config->Materials,
                  [all](const Definition::MaterialPair& p) { return all || Constants::CanShowMaterial(p.Id); });
    if (MaterialsHolder) MaterialsHolder->SetActive(!config->Materials.empty());
}

void WarningPopup::WarningPopup::OnConfirm() {
    // Once per opening: a second tap while it closes does nothing.
    if (!IsOpen()) return;
    // The local copy stays callable even if closing leads to _confirmAction being replaced.
    auto action = _confirmAction;
    ClosePopup();
    if (action) action();
}

// ---- confirmation

void ConfirmPopup::ConfirmPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    // Kept in the member because OnConfirm needs the action and its arguments later.
    _config = std::dynamic_pointer_cast<ConfirmPopupConfig>(base);
    if (!_config) _config = std::make_shared<ConfirmPopupConfig>();
    SetText(TitleText, _config->TitleText);
    SetText(MainText, _config->MainText);
    SceneObjectHelper::SetOnClickListener(ConfirmButton.Get(), [this] { OnConfirm(); });
    // Each listed material passes here, unlike in the warning, which asks CanShowMaterial.
    FillMaterials(MaterialsHolder, MaterialInfoTemplate, _config->Materials, [](const auto&) { return true; });
    if (MaterialsHolder) MaterialsHolder->SetActive(!_config->Materials.empty());
}

void ConfirmPopup::ConfirmPopup::OnDeinitialized() { SceneObjectHelper::ClearOnClickListeners(ConfirmButton.Get()); }

void ConfirmPopup::ConfirmPopup::OnConfirm() {
    if (!IsOpen()) return;
    // Checked before closing: without an action the tap is logged and the popup stays open.
    if (!_config || !_config->ConfirmAction) {
        DebugLog::Log("You have empty confirm action!", true);
        return;
    }
    // Holding the shared pointer keeps the action and its arguments alive through ClosePopup, even
    // if _config is replaced meanwhile.
    auto config = _config;
    ClosePopup();
    config->ConfirmAction(config->ConfirmArgs);
}

// ---- item claimed and information

void ClaimItemPopup::ClaimItemPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    auto config = std::dynamic_pointer_cast<ClaimItemPopupConfig>(base);
    if (!config) return;
    SetText(TitleText, config->TitleText);
    SetText(MainText, config->MainText);
    ShowSprite(InfoImage, config->InfoSprite);
}

void InfoPopup::InfoPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    _config = std::dynamic_pointer_cast<InfoPopupConfig>(base);
    if (!_config) return;
    SetText(TitleText, _config->TitleText);
    SetText(BodyText, _config->BodyText);
    // The sprite is assigned even when null, and the image object's active state is left alone;
    // ShowSprite would hide it instead.
    if (Image) Image->sprite = _config->ImageSprite;
}

// ---- locked chapter

void ChapterLockedPopup::ChapterLockedPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    auto config = std::dynamic_pointer_cast<ChapterLockedPopupConfig>(base);
    if (!config || !AppContext::Definitions) return;
    const auto& chapter = AppContext::Definitions->GetChapter(config->ChapterId);
    // May be null. For chapter 3 the title is then "Chapter 3 - " with nothing after the dash.
    const auto* questline = AppContext::Definitions->GetFirstDefinitionInChapter(config->ChapterId);
    SetText(TitleText, "Chapter " + Engine::Numbers::Format(config->ChapterId) + " - " +
                           (questline ? questline->TitleText : std::string()));
    SetText(FameRequeredText, Engine::Numbers::Format(chapter.FameReq));
}

// ---- sign

void SignPopup::SignPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    // Kept after the text is shown, since the closing callback is read from it.
    _config = std::dynamic_pointer_cast<SignPopupConfig>(base);
    SetText(Text, _config ? _config->Text : std::string());
}

void SignPopup::SignPopup::OnDeinitialized() {
    if (_config && _config->OnCloseCallback) _config->OnCloseCallback();
}

}  // namespace UI::Popups
