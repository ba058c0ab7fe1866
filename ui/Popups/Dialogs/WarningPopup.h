#pragma once
// The warning dialog, with optional materials. It fills its view from its configuration record
// when opened; the confirm action runs after the popup has closed.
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
class Button;
class Image;
class Text;
}  // namespace Engine

namespace UI::Popups::WarningPopup {

class WarningPopupConfig : public PopupConfig {
public:
    std::string TitleText, MainText;
    std::string ConfirmButtonText = "Ok";
    std::function<void()> ConfirmButtonClickedAction;
    Engine::SpritePtr InfoSprite;
    std::vector<Definition::MaterialPair> Materials;
    bool ForceShowAllMaterials = false;
    bool ShowCloseButton = false;
};

class WarningPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> TitleText, MainText, ConfirmButtonText;
    Engine::Handle<Engine::Image> InfoImage;
    Engine::Handle<Engine::Button> ConfirmButton;
    Engine::Handle<Engine::GameObject> CloseButton;
    Engine::Handle<Engine::GameObject> MaterialsHolder;
    Engine::TemplateRef MaterialInfoTemplate;

    // Opens a fresh warning with a title, a text and the materials it lists; nothing without
    // the template.
    static void Open(const std::string& titleText, const std::string& mainText,
                     const std::vector<Definition::MaterialPair>& materials = {});

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;

private:
    void OnConfirm();
    std::function<void()> _confirmAction;
};

}  // namespace UI::Popups::WarningPopup
