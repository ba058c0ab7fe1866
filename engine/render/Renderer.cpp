/*
 * Keeps the material slots and the list of copies this renderer made, which decides whether a slot
 * must be copied before it is handed out for changes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace Engine {

Renderer::MaterialPtr Renderer::sharedMaterial() const { return _slots.empty() ? nullptr : _slots.front(); }

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (_slots.empty()) _slots.push_back(std::move(material));
    else _slots.front() = std::move(material);
    // Forgets copies that no slot holds any more; a copy still used by another slot stays own.
    std::erase_if(_ownCopies, [this](const MaterialPtr& m) { return std::find(_slots.begin(), _slots.end(), m) == _slots.end(); });
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    _slots = std::move(materials);
    // Even a copy passed back in counts as shared from here on, so material() would copy it again.
    _ownCopies.clear();
}

bool Renderer::IsOwn(const MaterialPtr& material) const {
    return material && std::find(_ownCopies.begin(), _ownCopies.end(), material) != _ownCopies.end();
}

Renderer::MaterialPtr Renderer::OwnCopy(std::size_t slot) {
    MaterialPtr& current = _slots[slot];
    // Returning an own copy as it is keeps repeated access from stacking copies and " (Instance)"
    // suffixes.
    if (current == nullptr || IsOwn(current)) return current;
    auto copy = std::make_shared<Material>(*current);
    copy->SetName(current->name() + " (Instance)");
    _ownCopies.push_back(copy);
    current = std::move(copy);
    return current;
}

Renderer::MaterialPtr Renderer::material() { return _slots.empty() ? nullptr : OwnCopy(0); }

std::vector<Renderer::MaterialPtr> Renderer::materials() {
    // Two slots sharing one material end up with two separate copies.
    for (std::size_t i = 0; i < _slots.size(); ++i) OwnCopy(i);
    return _slots;
}

bool Renderer::HasOwnMaterial(std::size_t slot) const { return slot < _slots.size() && IsOwn(_slots[slot]); }

}  // namespace Engine
