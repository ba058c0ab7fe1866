#pragma once
// The HUD counter of one material. It counts to the new amount whenever the inventory changes
// and may carry a plus button to the shop.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {

class ResourceTextPanelBehaviour : public Engine::Component {
public:
    std::int32_t MaterialId = 0;
    Engine::Handle<Engine::Text> ValueText;
    Engine::Handle<Engine::Button> PlusButton;  // may be empty
    Engine::Handle<Engine::Image> MaterialImage;

    // The shop category the plus button opens for a material.
    static int ShopCategoryFor(std::int32_t materialId);

    static void RegisterType();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshText();
    std::int32_t _previousAmount = 0;
};

}  // namespace UI::SharedComponents
