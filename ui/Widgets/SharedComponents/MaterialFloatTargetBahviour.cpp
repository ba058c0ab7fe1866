/*
 * Answers where a material should fly to, using a static map that each target enters in Awake
 * under its TargetType. The lookup goes from the specific kinds to the general one, and callers
 * need no target instance of their own. AppContext::Definitions must be set before a position is
 * asked for.
 */
#include "ui/Widgets/SharedComponents/MaterialFloatTargetBahviour.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"

namespace UI::SharedComponents {

Engine::Vector3 MaterialFloatTargetBahviour::GetMaterialTargetPosition(std::int32_t materialId) {
    auto registered = [](MaterialFloatTargetType type) -> MaterialFloatTargetBahviour* {
        // Using find keeps a lookup from inserting an empty entry, which operator[] would do.
        auto it = _materialTargets.find(type);
        return it == _materialTargets.end() ? nullptr : it->second.Get();
    };
    using Definition::MaterialCategoryEnum;
    const auto category = AppContext::Definitions->GetMaterialDefinition(materialId).Category;
    MaterialFloatTargetBahviour* target = nullptr;
    // Both token categories share one target.
    if (category == MaterialCategoryEnum::VISIBLE_TOKENS || category == MaterialCategoryEnum::INVISIBLE_TOKENS)
        target = registered(MaterialFloatTargetType::VISIBLE_TOKENS);
    if (target == nullptr && materialId == Definition::ToId(Definition::SpecialMaterialIdsEnum::XP))
        target = registered(MaterialFloatTargetType::XP);
    // Reached also when a token or XP target was wanted but is not registered.
    if (target == nullptr) target = registered(MaterialFloatTargetType::ALL);
    return target ? target->transform()->position() : Engine::Vector3{};
}

void MaterialFloatTargetBahviour::RegisterType() {
    ENGINE_REGISTER_ENUM(MaterialFloatTargetType, {"ALL", MaterialFloatTargetType::ALL}, {"XP", MaterialFloatTargetType::XP},
                         {"VISIBLE_TOKENS", MaterialFloatTargetType::VISIBLE_TOKENS});
    ENGINE_REGISTER_COMPONENT(MaterialFloatTargetBahviour, "UI.SharedComponents.MaterialFloatTargetBahviour",
                              field("TargetType", &MaterialFloatTargetBahviour::TargetType));
}

}  // namespace UI::SharedComponents
