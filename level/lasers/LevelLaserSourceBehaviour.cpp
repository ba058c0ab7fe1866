/*
 * Keeps a map from local side to emitted beam and rebuilds it from the record's entries.
 * ForceRefreshAll is the guarded way in: it runs Rebuild, which sets the glow, clears the old
 * beams, turns the piece and only then emits, so new beams are traced with the new facing.
 * Emitting can set off actions that call back into this source or destroy it, hence the two flags
 * and the handle checks.
 */
#include "level/lasers/LevelLaserSourceBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/DebugLog.h"
#include "level/components/ContentField.h"

namespace Game::Level::Components {

void LevelLaserSourceBehaviour::Init() {
    InitPiece();
    ForceRefreshAll();
}

void LevelLaserSourceBehaviour::ForceRefreshAll() {
    // A request made while the piece is moving is dropped, not remembered, so another call is
    // needed after the move.
    if (IsMoving()) return;
    if (_isRebuilding) {
        _rebuildAsked = true;
        return;
    }
    Engine::Handle<LevelLaserSourceBehaviour> self(this);
    _isRebuilding = true;
    int rounds = 0;
    do {
        _rebuildAsked = false;
        Rebuild();
        // When the source is gone, its flags must not be touched any more.
        if (!self) return;
    } while (_rebuildAsked && ++rounds < MAXIMUM_NESTED_REBUILDS);
    if (_rebuildAsked)
        DebugLog::Log("DEBUG - LASER - " + ToString() + " kept rebuilding its own beams; stopped after " +
                          std::to_string(MAXIMUM_NESTED_REBUILDS) + " rounds",
                      true);
    _rebuildAsked = false;
    _isRebuilding = false;
}

void LevelLaserSourceBehaviour::Rebuild() {
    if (auto* glow = GlowActiveGO.Get()) {
        bool anyActive = false;
        if (Content && Content->LaserSourceData)
            for (const auto& entry : *Content->LaserSourceData) anyActive = anyActive || entry.IsActive;
        // The glow is on while at least one entry is active, and off without a record.
        glow->SetActive(anyActive);
    }
    DestroyAllBeamChildren();
    RefreshRotation();
    RefreshBeams();
}

void LevelLaserSourceBehaviour::DestroyAllBeamChildren() {
    // The map is emptied before any beam is shut down, so a call back into this source finds no
    // old beams and cannot disturb the loop.
    auto aside = std::move(_laserBeamsMap);
    _laserBeamsMap.clear();
    for (auto& [side, beam] : aside)
        if (auto* b = beam.Get()) b->DestroyBeam();
    // Everything under the holder goes, including objects the map does not list.
    if (auto* holder = GetBeamHolderTransform()) {
        auto children = holder->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) Engine::Destroy((*it)->gameObject());
    }
}

void LevelLaserSourceBehaviour::RefreshBeams() {
    if (!Content || !Content->LaserSourceData) return;
    Engine::Handle<LevelLaserSourceBehaviour> self(this);
    // A copy: a beam's trace may run actions that change this record's entries.
    const auto entries = *Content->LaserSourceData;
    for (const auto& entry : entries) {
        auto found = _laserBeamsMap.find(entry.SourceSide);
        if (found != _laserBeamsMap.end()) {
            auto* beam = found->second.Get();
            // An entry keeps its beam only if that is alive, wanted and of the right colour. When
            // two entries name the same side the later one decides: an active red followed by an
            // active blue ends as blue.
            if (beam == nullptr || !entry.IsActive || beam->LaserBeamType != entry.LaserBeamType) {
                // Erased before the drop, which may call back into this source; the beam pointer
                // was read earlier because erasing ends the iterator.
                _laserBeamsMap.erase(found);
                DropBeam(beam);
                if (!self) return;
            }
        }
        if (entry.IsActive && _laserBeamsMap.find(entry.SourceSide) == _laserBeamsMap.end()) {
            LaserBeamBehaviour* beam = CreateBeamByType(entry.LaserBeamType, entry.SourceSide, GetBeamHolderTransform(), this);
            if (!self) return;
            // A beam lost during its own trace comes back as null and leaves the side without an
            // entry.
            if (beam != nullptr) _laserBeamsMap[entry.SourceSide] = Engine::Handle<LaserBeamBehaviour>(beam);
        }
    }
}

bool LevelLaserSourceBehaviour::IsLaserBeamActive(LaserBeamBehaviour* laserBeam) {
    // The null test is needed because a stored handle whose beam is gone also gives null and would
    // match a null argument.
    for (const auto& [side, beam] : _laserBeamsMap)
        if (beam.Get() == laserBeam && laserBeam != nullptr) return true;
    return false;
}

LaserBeamBehaviour* LevelLaserSourceBehaviour::GetBeam(RotationSide side) const {
    auto found = _laserBeamsMap.find(side);
    return found == _laserBeamsMap.end() ? nullptr : found->second.Get();
}

std::size_t LevelLaserSourceBehaviour::BeamCount() const {
    std::size_t count = 0;
    // Entries whose beam has been destroyed stay in the map but are not counted.
    for (const auto& [side, beam] : _laserBeamsMap) count += beam ? 1 : 0;
    return count;
}

void LevelLaserSourceBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserSourceBehaviour, LevelLaserPieceBehaviour,
                                      "Game.Level.Components.LevelLaserSourceBehaviour",
                                      field("GlowActiveGO", &LevelLaserSourceBehaviour::GlowActiveGO),
                                      field("Content", &LevelLaserSourceBehaviour::Content));
}

}  // namespace Game::Level::Components
