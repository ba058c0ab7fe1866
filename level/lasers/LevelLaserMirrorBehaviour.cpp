#include "level/lasers/LevelLaserMirrorBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/Utils/TilePos.h"
#include "level/components/ContentField.h"
#include "level/lasers/LaserRules.h"

namespace Game::Level::Components {

namespace {

// Same rounded x or same rounded z.
bool OnOneGridLine(const Engine::Vector3& a, const Engine::Vector3& b) {
    return Utils::RoundToInt(a.x) == Utils::RoundToInt(b.x) || Utils::RoundToInt(a.z) == Utils::RoundToInt(b.z);
}

}  // namespace

void LevelLaserMirrorBehaviour::Init() {
    InitPiece();
    RefreshRotation();
}

std::array<RotationSide, 2> LevelLaserMirrorBehaviour::GetPossibleRotationSides() const {
    return Lasers::MirrorFaces(ContentRotation());
}

void LevelLaserMirrorBehaviour::ActivateLaser(LaserBeamBehaviour* laserBeamSource) {
    if (laserBeamSource == nullptr) return;
    const auto exit = Lasers::MirrorExitSide(ContentRotation(), laserBeamSource->GetRotationSide());
    if (!exit) {
        DropBeam(_pairedLaserBeams.Take(laserBeamSource));
        return;
    }
    if (auto* paired = _pairedLaserBeams.Find(laserBeamSource); paired != nullptr && paired->GetRotationSide() != *exit)
        DropBeam(_pairedLaserBeams.Take(laserBeamSource));
    if (_pairedLaserBeams.Find(laserBeamSource) != nullptr) return;

    Engine::Handle<LevelLaserMirrorBehaviour> self(this);
    Engine::Handle<LaserBeamBehaviour> incoming(laserBeamSource);
    // Kept before the trace: the trace may re-enter this mirror with the same beam.
    const ::LaserBeamType colour = laserBeamSource->LaserBeamType;
    LaserBeamBehaviour* made = CreateBeamByType(colour, Lasers::LocalSide(*exit, ContentRotation()),
                                                GetBeamHolderTransform(), this);
    if (!self) return;
    if (made == nullptr) return;
    if (!incoming || _pairedLaserBeams.Find(laserBeamSource) != nullptr) {
        // A nested activation paired it meanwhile, or the incoming beam is gone: one reflection.
        DropBeam(made);
        return;
    }
    _pairedLaserBeams.Set(laserBeamSource, made);
}

void LevelLaserMirrorBehaviour::DeactivateLaser(LaserBeamBehaviour* laserBeamSource) {
    DropBeam(_pairedLaserBeams.Take(laserBeamSource));
}

bool LevelLaserMirrorBehaviour::IsLaserBeamActive(LaserBeamBehaviour* laserBeam) {
    return _pairedLaserBeams.IsOutput(laserBeam) &&
           OnOneGridLine(transform()->position(), laserBeam->transform()->position());
}

void LevelLaserMirrorBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserMirrorBehaviour, LevelLaserPieceBehaviour,
                                      "Game.Level.Components.LevelLaserMirrorBehaviour",
                                      field("Content", &LevelLaserMirrorBehaviour::Content));
}

}  // namespace Game::Level::Components
