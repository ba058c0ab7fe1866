#pragma once
// The confirmation dialog, with optional materials. It fills its view from its configuration
// record when opened; the confirm action runs after the popup has closed.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace UI::Popups::ConfirmPopup {

class ConfirmPopupConfig : public PopupConfig {
public:
    std::string TitleText, MainText;
    std::function<void(const std::vector<std::any>&)> ConfirmAction;
    std::vector<std::any> ConfirmArgs;
    std::vector<Definition::MaterialPair> Materials;
};

class ConfirmPopup : public PopupBase {
public:
    Engine::Handle<Engine::Button> ConfirmButton;
    Engine::Handle<Engine::Text> TitleText, MainText;
    Engine::Handle<Engine::GameObject> MaterialsHolder;
    Engine::TemplateRef MaterialInfoTemplate;

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    void OnConfirm();
    std::shared_ptr<ConfirmPopupConfig> _config;
};

}  // namespace UI::Popups::ConfirmPopup
