#pragma once
// Designer data: which chest element template shows which chest (by the chest's material
// id). Popups that show a chest hold one and make the chest's element from it.
#include <cstdint>
#include <vector>

#include "engine/scene/AssetRef.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace UI::SharedComponents {

struct TreasureChestElementIdPair {
    std::int32_t Id = 0;
    Engine::TemplateRef Template;
};

struct TreasureChestTemplateList {
    std::vector<TreasureChestElementIdPair> ChestElementTemplates;

    // A copy under `parent` of the first pair's template with this id that is set, else of the
    // first pair's template; null for an empty list (logged).
    Engine::GameObject* InstantiateChestElement(std::int32_t chestDefinitionId, Engine::Transform* parent) const;

    static void RegisterType();
};

}  // namespace UI::SharedComponents
