#pragma once
// One decoration category of the trailer popup: a decoration type tied to a trailer level,
// marked as upgradable, locked (with the fame it needs) or open.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "gamestate/definitions/camp/CampTypes.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace UI::SharedComponents {
class MaterialInfoBehaviour;
}

namespace UI::Popups::TrailerPopup {

class TrailerCategoryItem : public Engine::Component {
public:
    Engine::Handle<Engine::Button> Button;
    Definition::Camp::CampTrailerDecorationType DecorationType = Definition::Camp::CampTrailerDecorationType::BODY;
    int TrailerLevel = 1;
    Engine::Handle<Engine::Image> CategoryImage;
    Engine::Handle<Engine::Image> LockImage;
    Engine::Handle<Engine::Image> UpgradeImage;
    Engine::Handle<SharedComponents::MaterialInfoBehaviour> MaterialInfo;

    // `onClicked` is the popup's category choice, handed this item; the popup owns this item.
    void Init(std::function<void(TrailerCategoryItem&)> onClicked, std::int32_t trailerId);
    void OnButtonClicked();
    void Deinit();

    static void RegisterType();

private:
    std::function<void(TrailerCategoryItem&)> _onClicked;
};

}  // namespace UI::Popups::TrailerPopup
