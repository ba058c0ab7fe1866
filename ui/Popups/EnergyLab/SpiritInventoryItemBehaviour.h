#pragma once
// One owned spirit in the energy lab's detail list: its name, picture and energy capacity,
// and a tap handed to the owner.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {
class GameNotificationBehaviour;
class MaterialInfoBehaviour;
}  // namespace UI::SharedComponents

namespace UI::Popups::SpiritChangeDetailPopup {

class SpiritInventoryItemBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> ItemImage;
    Engine::Handle<Engine::Text> NameText;
    Engine::Handle<SharedComponents::MaterialInfoBehaviour> MaterialInfo;
    Engine::Handle<SharedComponents::GameNotificationBehaviour> GameNotification;  // may be absent
    Engine::Handle<Engine::Button> Button;

    // The callback, when set, is the tap's only listener.
    void InitSpirit(std::int32_t spiritId, std::function<void(std::int32_t spiritId)> clickedCallback);
    std::int32_t SpiritId() const { return _spiritId; }
    void Deinit();

    static void RegisterType();

protected:
    void OnDestroy() override { Deinit(); }

private:
    std::int32_t _spiritId = 0;
};

}  // namespace UI::Popups::SpiritChangeDetailPopup
