#pragma once
// Writes one fake light's direction, specular and gloss into a list of shared materials.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Material.h"

namespace Utils {

class MaterialConfig : public Engine::Component {
public:
    static void RegisterType();

    bool UpdateInEditor = false;
    Engine::Handle<Engine::GameObject> LightGO;
    Engine::Vector3 FakeLightDirection{0, 1, 0};
    float FakeSpec = 1;
    float FakeGloss = 1;
    std::vector<std::shared_ptr<Engine::Material>> SharedMaterials;

    void SetItNow();

    std::string TypeName() const override { return "MaterialConfig"; }

protected:
    void Start() override { UpdateInEditor = false; }
};

}  // namespace Utils
