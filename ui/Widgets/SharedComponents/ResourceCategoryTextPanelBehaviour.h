#pragma once
// The HUD counter of a whole material category. It counts to the new sum whenever the
// inventory changes.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace Engine {
class Text;
}

namespace UI::SharedComponents {

class ResourceCategoryTextPanelBehaviour : public Engine::Component {
public:
    Definition::MaterialCategoryEnum MaterialCategory = Definition::MaterialCategoryEnum::BASIC_CURRENCY;
    Engine::Handle<Engine::Text> ValueText;

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshText();
    std::int32_t _previousAmount = 0;
};

}  // namespace UI::SharedComponents
