#include "level/lasers/LevelLaserBeamFilterBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "level/components/ContentField.h"
#include "level/lasers/LaserRules.h"

namespace Game::Level::Components {

void LevelLaserBeamFilterBehaviour::Init() {
    InitPiece();
    RefreshRotation();
}

void LevelLaserBeamFilterBehaviour::ActivateLaser(LaserBeamBehaviour* laserBeamSource) {
    if (laserBeamSource == nullptr || _pairedLaserBeams.Find(laserBeamSource) != nullptr) return;
    static const std::vector<LaserFilterData> noRules;
    const auto& rules = Content && Content->LaserFilterData ? *Content->LaserFilterData : noRules;
    const ::LaserBeamType colour = Lasers::FilterOutputType(rules, laserBeamSource->LaserBeamType);

    Engine::Handle<LevelLaserBeamFilterBehaviour> self(this);
    Engine::Handle<LaserBeamBehaviour> incoming(laserBeamSource);
    LaserBeamBehaviour* made =
        CreateBeamByType(colour, Lasers::LocalSide(laserBeamSource->GetRotationSide(), ContentRotation()),
                         GetBeamHolderTransform(), this);
    if (!self || made == nullptr) return;
    if (!incoming || _pairedLaserBeams.Find(laserBeamSource) != nullptr) {
        DropBeam(made);
        return;
    }
    _pairedLaserBeams.Set(laserBeamSource, made);
}

void LevelLaserBeamFilterBehaviour::DeactivateLaser(LaserBeamBehaviour* laserBeamSource) {
    DropBeam(_pairedLaserBeams.Take(laserBeamSource));
}

bool LevelLaserBeamFilterBehaviour::IsLaserBeamActive(LaserBeamBehaviour* laserBeam) {
    if (!_pairedLaserBeams.IsOutput(laserBeam)) return false;
    const Engine::Vector3 a = transform()->position(), b = laserBeam->transform()->position();
    return Utils::RoundToInt(a.x) == Utils::RoundToInt(b.x) || Utils::RoundToInt(a.z) == Utils::RoundToInt(b.z);
}

void LevelLaserBeamFilterBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserBeamFilterBehaviour, LevelLaserPieceBehaviour,
                                      "Game.Level.Components.LevelLaserBeamFilterBehaviour",
                                      field("Content", &LevelLaserBeamFilterBehaviour::Content));
}

}  // namespace Game::Level::Components
