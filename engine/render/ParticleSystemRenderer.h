#pragma once
// The renderer of a particle system on the same object: its materials draw the particles.
#include <string>

#include "engine/render/Renderer.h"

namespace Engine {

class ParticleSystemRenderer final : public Renderer {
public:
    std::string TypeName() const override { return "ParticleSystemRenderer"; }
};

}  // namespace Engine
