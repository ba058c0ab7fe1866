#pragma once
// One reward of the reward popups: the material's icon over its glow, and the amount.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace UI::SharedComponents {
class MaterialInfoBehaviour;
}

namespace UI::Popups {

class MaterialRewardWithGlowElementBehaviour : public Engine::Component {
public:
    Engine::Handle<SharedComponents::MaterialInfoBehaviour> MaterialInfo;

    // The amount as plain decimal text, no name, not coloured by the inventory.
    void Init(std::int32_t materialId, std::int32_t amount);

    static void RegisterType();
};

}  // namespace UI::Popups
