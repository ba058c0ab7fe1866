#pragma once
// The incoming beam -> output beam pairs of a mirror or filter. Entries whose incoming beam is
// gone are dropped when met, so a destroyed beam never matches a new one.
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "level/lasers/LaserBeamBehaviour.h"

namespace Game::Level::Components {

class LaserBeamPairs {
public:
    LaserBeamBehaviour* Find(LaserBeamBehaviour* incoming);
    bool Contains(LaserBeamBehaviour* incoming) { return Find(incoming) != nullptr || HasKey(incoming); }
    void Set(LaserBeamBehaviour* incoming, LaserBeamBehaviour* output);
    // Removes the pair and returns its output (null when none).
    LaserBeamBehaviour* Take(LaserBeamBehaviour* incoming);
    bool IsOutput(LaserBeamBehaviour* beam) const;
    std::size_t Size() const;

private:
    bool HasKey(LaserBeamBehaviour* incoming);
    void Prune();

    std::vector<std::pair<Engine::Handle<LaserBeamBehaviour>, Engine::Handle<LaserBeamBehaviour>>> _pairs;
};

}  // namespace Game::Level::Components
