#pragma once
// A material icon with an amount (or any text) and an optional name; the amount can be
// coloured by whether the inventory holds it.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {

class MaterialInfoBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> MaterialImage;
    Engine::Handle<Engine::Text> ProgressText;
    Engine::Handle<Engine::Text> NameText;  // may be empty
    Engine::Color FontColorEnoughMaterial = Engine::Color::White();
    Engine::Color FontColorNotEnoughtMaterial{0, 0, 0, 0};

    void Init(std::int32_t materialId, double amount, bool updateMaterialColorByInventory, const std::string& nameText);
    void Init(const Definition::MaterialPair& pair, const std::string& nameText, bool updateMaterialColorByInventory);
    void Init(std::int32_t materialId, const std::string& text, const std::string& nameText);
    void Init(const std::string& text);
    void SetupAutoColorUpdate(bool enabled);
    void UpdateMaterialColor();

    static void RegisterType();

protected:
    void OnDisable() override { SetupAutoColorUpdate(false); }

private:
    std::int32_t _materialId = 0;
    double _materialAmount = 0.0;
};

}  // namespace UI::SharedComponents
