/*
 * Declares six popups, each in its own namespace beside the record type it expects. A caller hands
 * the record over as a PopupConfig pointer and OnInitialized casts it back, so a wrong pairing is
 * found at run time and not by the compiler. The public handles and templates are the view's
 * parts, while the private members hold what must outlast the filling of the view.
 */
#pragma once
// The small message dialogs: warning (with optional materials), confirmation, item claimed,
// information, the locked-chapter notice and a level sign's text. Each fills its view from
// its configuration record when opened; actions handed in run after the popup has closed
// (the sign's callback while it closes).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "engine/ui/Sprite.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
// Forward declarations are enough because the handles only name these types; code that uses their
// members needs the full headers.
class Button;
class Image;
class Text;
}  // namespace Engine

namespace UI::Popups::WarningPopup {

// The defaults must make a usable warning by themselves, because OnInitialized falls back to a
// default record.
class WarningPopupConfig : public PopupConfig {
public:
    std::string TitleText, MainText;
    std::string ConfirmButtonText = "Ok";
    // May be empty; the confirm button then just closes the popup.
    std::function<void()> ConfirmButtonClickedAction;
    // Null hides the image object.
    Engine::SpritePtr InfoSprite;
    std::vector<Definition::MaterialPair> Materials;
    // True gives a row to each listed material, without asking CanShowMaterial.
    bool ForceShowAllMaterials = false;
    bool ShowCloseButton = false;
};

class WarningPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> TitleText, MainText, ConfirmButtonText;
    Engine::Handle<Engine::Image> InfoImage;
    Engine::Handle<Engine::Button> ConfirmButton;
    Engine::Handle<Engine::GameObject> CloseButton;
    // Its children are destroyed at each filling, so nothing permanent can live under it.
    Engine::Handle<Engine::GameObject> MaterialsHolder;
    // The copied row needs a MaterialInfoBehaviour to receive a material's id and amount.
    Engine::TemplateRef MaterialInfoTemplate;

    // Opens a fresh warning with a title, a text and the materials it lists; nothing without
    // the template.
    static void Open(const std::string& titleText, const std::string& mainText,
                     const std::vector<Definition::MaterialPair>& materials = {});

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;

private:
    void OnConfirm();
    // Held separately because the warning does not keep its record.
    std::function<void()> _confirmAction;
};

}  // namespace UI::Popups::WarningPopup

namespace UI::Popups::ConfirmPopup {

class ConfirmPopupConfig : public PopupConfig {
public:
    std::string TitleText, MainText;
    // Called with ConfirmArgs after closing. If it is empty, the confirm button leaves the popup
    // open.
    std::function<void(const std::vector<std::any>&)> ConfirmAction;
    // The action must read each value by the exact type stored: a value put in as int and read
    // with std::any_cast<long> throws std::bad_any_cast.
    std::vector<std::any> ConfirmArgs;
    std::vector<Definition::MaterialPair> Materials;
};

class ConfirmPopup : public PopupBase {
public:
    Engine::Handle<Engine::Button> ConfirmButton;
    Engine::Handle<Engine::Text> TitleText, MainText;
    Engine::Handle<Engine::GameObject> MaterialsHolder;
    Engine::TemplateRef MaterialInfoTemplate;

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    void OnConfirm();
    // Replaced at each opening, and never null after OnInitialized.
    std::shared_ptr<ConfirmPopupConfig> _config;
};

}  // namespace UI::Popups::ConfirmPopup

namespace UI::Popups::ClaimItemPopup {

class ClaimItemPopupConfig : public PopupConfig {
public:
    std::string TitleText, MainText;
    // Null hides the image object, as in the warning.
    Engine::SpritePtr InfoSprite;
};

// Keeps nothing from the record once the view is filled, as it has no later action to run.
class ClaimItemPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> TitleText, MainText;
    Engine::Handle<Engine::Image> InfoImage;

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
};

}  // namespace UI::Popups::ClaimItemPopup

namespace UI::Popups::InfoPopup {

class InfoPopupConfig : public PopupConfig {
public:
    std::string TitleText, BodyText;
    Engine::SpritePtr ImageSprite;
};

class InfoPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> TitleText, BodyText;
    Engine::Handle<Engine::Image> Image;

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;

private:
    std::shared_ptr<InfoPopupConfig> _config;
};

}  // namespace UI::Popups::InfoPopup

namespace UI::Popups::ChapterLockedPopup {

class ChapterLockedPopupConfig : public PopupConfig {
public:
    // Used for the chapter lookup, the questline lookup and the number in the title.
    std::int32_t ChapterId = 0;
};

class ChapterLockedPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> TitleText, FameRequeredText;

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
};

}  // namespace UI::Popups::ChapterLockedPopup

namespace UI::Popups::SignPopup {

class SignPopupConfig : public PopupConfig {
public:
    std::string Text;
    // Runs from OnDeinitialized, however the close was started, and may be empty.
    std::function<void()> OnCloseCallback;
};

class SignPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> Text;

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    std::shared_ptr<SignPopupConfig> _config;
};

}  // namespace UI::Popups::SignPopup
