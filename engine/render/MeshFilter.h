#pragma once
// Which mesh a renderer on the same object draws: a mesh key (see Mesh.h). Empty draws nothing.
#include <string>

#include "engine/Component.h"

namespace Engine {

class MeshFilter final : public Component {
public:
    std::string mesh;

    std::string TypeName() const override { return "MeshFilter"; }
};

}  // namespace Engine
