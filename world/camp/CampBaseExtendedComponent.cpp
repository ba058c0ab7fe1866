/*
 * Rebuilds a building's look from its upgrade level, by clearing the children and placing one
 * template copy under the building.
 */
#include "world/camp/CampBaseExtendedComponent.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"

namespace Game::Camp {

void CampBaseExtendedComponent::Call_UpgradeVisual() {
    Engine::Transform* t = transform();
    // Runs backwards because each child leaves the list at once; going forwards, the rest would
    // move down and every second one be skipped.
    for (int i = t->childCount() - 1; i >= 0; --i)
        if (Engine::Transform* child = t->GetChild(i)) Engine::DestroyImmediate(child->gameObject());
    // Level 2 uses Upgrades[1]. Level 0 would pass the size test, so it needs its own check.
    if (CurrentUpgradeID < 1 || Upgrades.size() < static_cast<std::size_t>(CurrentUpgradeID)) return;
    Engine::GameObject* look = Engine::Instantiate(Upgrades[static_cast<std::size_t>(CurrentUpgradeID - 1)], t);
    if (look == nullptr) return;
    look->transform()->SetLocalPosition({0, 0, 0});
    look->transform()->SetLocalRotation(Engine::Quaternion::Identity());
}

void CampBaseExtendedComponent::RegisterType() {
    using C = CampBaseExtendedComponent;
    ENGINE_REGISTER_DERIVED_COMPONENT(C, CampBaseComponent, "Game.Camp.CampBaseExtendedComponent",
                                      field("CurrentUpgradeID", &C::CurrentUpgradeID), field("Upgrades", &C::Upgrades));
}

}  // namespace Game::Camp
