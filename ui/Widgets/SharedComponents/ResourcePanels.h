#pragma once
// HUD counters of one material or of a whole material category. They count to the new amount
// (a quarter-second tween, shown rounded up) whenever the inventory changes; the single
// material's panel may carry a plus button to the shop.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "gamestate/definitions/MaterialTypes.h"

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

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshText();
    std::int32_t _previousAmount = 0;
};

class ResourceCategoryTextPanelBehaviour : public Engine::Component {
public:
    Definition::MaterialCategoryEnum MaterialCategory = Definition::MaterialCategoryEnum::BASIC_CURRENCY;
    Engine::Handle<Engine::Text> ValueText;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshText();
    std::int32_t _previousAmount = 0;
};

}  // namespace UI::SharedComponents
