/*
 * Answers an arriving beam by choosing the output colour from the record's rules and handing the
 * rest to PassOn, which creates and pairs the new beam. A beam that already has a live output is
 * left alone, so repeated activation does not stack beams.
 */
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
    // PassOn wants a side local to the piece, so the facing is taken out: travel 1 with rotation 3
    // gives 2, and 2 + 3 is 1 again modulo 4.
    PassOn(laserBeamSource, colour, Lasers::LocalSide(laserBeamSource->GetRotationSide(), ContentRotation()));
}

void LevelLaserBeamFilterBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserBeamFilterBehaviour, LevelLaserPieceBehaviour,
                                      "Game.Level.Components.LevelLaserBeamFilterBehaviour",
                                      field("Content", &LevelLaserBeamFilterBehaviour::Content));
}

}  // namespace Game::Level::Components
