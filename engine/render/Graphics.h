#pragma once
// Full-screen copies, recorded in order for a renderer to carry out and for tests to read.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

struct BlitRecord {
    std::shared_ptr<Texture> source;
    std::shared_ptr<RenderTexture> destination;  // null: the screen
    std::shared_ptr<Material> material;          // null: a plain copy
    // The material's properties as they were at the call, which later changes do not touch.
    std::optional<Material> materialState;
    int pass = -1;                                // -1: every pass of the material
    std::int64_t frame = 0;                       // Time::frameCount at the call
};

class Graphics {
public:
    // The oldest record goes once this many are kept; a renderer clears them as it draws.
    static constexpr std::size_t kMaxRecorded = 1024;

    static void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                     std::shared_ptr<Material> material = nullptr, int pass = -1);
    static const std::vector<BlitRecord>& blits();
    static void ClearRecorded();
};

// The process-wide render data back to its defaults: render settings, recorded copies and
// the texture handles of packaged assets (Runtime::Reset calls it).
struct RenderData {
    static void Reset();
};

}  // namespace Engine
