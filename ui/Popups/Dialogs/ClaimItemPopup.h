#pragma once
// The item-claimed dialog: a title, a text and the item's image, from its configuration record.
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace UI::Popups::ClaimItemPopup {

class ClaimItemPopupConfig : public PopupConfig {
public:
    std::string TitleText, MainText;
    Engine::SpritePtr InfoSprite;
};

class ClaimItemPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> TitleText, MainText;
    Engine::Handle<Engine::Image> InfoImage;

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
};

}  // namespace UI::Popups::ClaimItemPopup
