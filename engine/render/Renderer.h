#pragma once
// Renderers as data: material slots holding shared materials, and per-renderer copies made
// on demand. Changing a shared material changes every renderer that shares it; changing the
// one material() returns changes only this renderer.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace Engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    using MaterialPtr = std::shared_ptr<Material>;

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // The first slot as it is, copied or not; null without one. Never makes a copy.
    MaterialPtr sharedMaterial() const;
    const std::vector<MaterialPtr>& sharedMaterials() const { return _slots; }
    // Sets the first slot (adding it when there is none); the slot is shared again.
    void SetSharedMaterial(MaterialPtr material);
    void SetSharedMaterials(std::vector<MaterialPtr> materials);

    // This renderer's own copy of the first slot's material, made on first access; from then on
    // it is also the slot's shared material. Null when the slot is empty.
    MaterialPtr material();
    // Own copies of every slot, made where missing; empty slots stay empty.
    std::vector<MaterialPtr> materials();
    // The slot already holds this renderer's own copy.
    bool HasOwnMaterial(std::size_t slot) const;

protected:
    Renderer() = default;

private:
    MaterialPtr OwnCopy(std::size_t slot);

    bool IsOwn(const MaterialPtr& material) const;

    // Designer-set through the "materials" field, so copies of this renderer share them.
    std::vector<MaterialPtr> _slots;
    // The copies this renderer made; held so an address is never reused while listed.
    std::vector<MaterialPtr> _ownCopies;

    friend void RegisterRenderComponentTypes();
};

class MeshRenderer final : public Renderer {
public:
    std::string TypeName() const override { return "MeshRenderer"; }
};

class SkinnedMeshRenderer final : public Renderer {
public:
    std::string TypeName() const override { return "SkinnedMeshRenderer"; }
};

}  // namespace Engine
