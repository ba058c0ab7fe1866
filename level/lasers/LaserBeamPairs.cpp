/*
 * Keeps a small list that maps each incoming beam to the output beam made for it. Both sides are
 * handles and own nothing, so a destroyed beam reads as null. The non-const methods drop pairs
 * whose incoming beam is gone before they search; the const ones leave the list as it is.
 */
#include "level/lasers/LaserBeamPairs.h"

#include <algorithm>

namespace Game::Level::Components {

void LaserBeamPairs::Prune() {
    _pairs.erase(std::remove_if(_pairs.begin(), _pairs.end(), [](const auto& p) { return !p.first; }), _pairs.end());
}

bool LaserBeamPairs::HasKey(LaserBeamBehaviour* incoming) {
    Prune();
    for (const auto& p : _pairs)
        if (p.first.Get() == incoming) return true;
    return false;
}

// Null means either no pair or a pair whose output is gone; HasKey tells the two apart.
LaserBeamBehaviour* LaserBeamPairs::Find(LaserBeamBehaviour* incoming) {
    Prune();
    for (const auto& p : _pairs)
        if (p.first.Get() == incoming) return p.second.Get();
    return nullptr;
}

// Replaces the output of a known incoming beam, so each key appears once.
void LaserBeamPairs::Set(LaserBeamBehaviour* incoming, LaserBeamBehaviour* output) {
    Prune();
    for (auto& p : _pairs)
        if (p.first.Get() == incoming) {
            p.second = Engine::Handle<LaserBeamBehaviour>(output);
            return;
        }
    _pairs.emplace_back(Engine::Handle<LaserBeamBehaviour>(incoming), Engine::Handle<LaserBeamBehaviour>(output));
}

LaserBeamBehaviour* LaserBeamPairs::Take(LaserBeamBehaviour* incoming) {
    Prune();
    for (auto it = _pairs.begin(); it != _pairs.end(); ++it)
        if (it->first.Get() == incoming) {
            // Read before the erase, which invalidates the iterator. The caller receives the beam
            // still alive and decides its fate.
            LaserBeamBehaviour* output = it->second.Get();
            _pairs.erase(it);
            return output;
        }
    return nullptr;
}

bool LaserBeamPairs::IsOutput(LaserBeamBehaviour* beam) const {
    if (beam == nullptr) return false;
    for (const auto& p : _pairs)
        if (p.second.Get() == beam) return true;
    return false;
}

// Counts live keys only: three pairs with one incoming beam destroyed give 2.
std::size_t LaserBeamPairs::Size() const {
    std::size_t n = 0;
    for (const auto& p : _pairs) n += p.first ? 1 : 0;
    return n;
}

}  // namespace Game::Level::Components
