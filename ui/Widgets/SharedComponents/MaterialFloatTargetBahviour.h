#pragma once
// The screen spots collected loot flies to: one per kind (all materials, experience, visible
// tokens), the newest registration of a kind winning.
#include <cstdint>
#include <map>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace UI::SharedComponents {

enum class MaterialFloatTargetType : int { ALL = 0, XP = 1, VISIBLE_TOKENS = 2 };

class MaterialFloatTargetBahviour : public Engine::Component {
public:
    MaterialFloatTargetType TargetType = MaterialFloatTargetType::ALL;

    // Tokens to the token target, experience to the experience target, else the target of all
    // materials; the zero vector when none of them is there.
    static Engine::Vector3 GetMaterialTargetPosition(std::int32_t materialId);

    static void RegisterType();

protected:
    void Awake() override { _materialTargets[TargetType] = this; }

private:
    static inline std::map<MaterialFloatTargetType, Engine::Handle<MaterialFloatTargetBahviour>> _materialTargets;
};

}  // namespace UI::SharedComponents
