#pragma once
// A camp building with a look per upgrade level (1-based templates).
#include <vector>

#include "engine/scene/AssetRef.h"
#include "world/camp/CampBaseComponent.h"

namespace Game::Camp {

class CampBaseExtendedComponent : public CampBaseComponent {
public:
    int CurrentUpgradeID = 1;
    std::vector<Engine::TemplateRef> Upgrades;

    // Removes every child at once, then shows the look of the current upgrade when there is one.
    void Call_UpgradeVisual();

    static void RegisterType();
};

}  // namespace Game::Camp
