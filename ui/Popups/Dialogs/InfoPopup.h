#pragma once
// The information dialog: a title, a body text and an image, from its configuration record.
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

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

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;

private:
    std::shared_ptr<InfoPopupConfig> _config;
};

}  // namespace UI::Popups::InfoPopup
