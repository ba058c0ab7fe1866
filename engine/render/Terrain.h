#pragma once
// A terrain as data: the material template its surface is drawn with.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace Engine {

class Terrain final : public Component {
public:
    std::shared_ptr<Material> materialTemplate;

    std::string TypeName() const override { return "Terrain"; }
};

}  // namespace Engine
