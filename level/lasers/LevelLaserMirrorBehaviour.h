#pragma once
// The laser mirror: two reflecting faces at right angles (its rotation and the side before
// it). A beam striking a face leaves through the other in the same colour; a beam striking
// the back ends there.
#include <array>

#include "level/lasers/LaserBeamPairs.h"
#include "level/lasers/LevelLaserPieceBehaviour.h"

namespace Game::Level::Components {

class LevelLaserMirrorBehaviour : public LevelLaserPieceBehaviour, public ILaserBeamTarget, public ILaserBeamSource {
public:
    static void RegisterType();

    std::shared_ptr<ContentLaserMirror> Content;

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    std::array<RotationSide, 2> GetPossibleRotationSides() const;

    void ActivateLaser(LaserBeamBehaviour* laserBeamSource) override;
    void DeactivateLaser(LaserBeamBehaviour* laserBeamSource) override;
    Engine::Vector3 GetPositionOfLaserTarget() override { return LevelLaserPieceBehaviour::GetPositionOfLaserTarget(); }
    bool IsLaserBeamActive(LaserBeamBehaviour* laserBeam) override;
    Utils::TilePos GetTilePos() override { return LevelLaserPieceBehaviour::GetTilePos(); }

    // The reflection paired with an incoming beam, or null (tests).
    LaserBeamBehaviour* GetReflection(LaserBeamBehaviour* incoming) { return _pairedLaserBeams.Find(incoming); }

protected:
    bool IsContentUsed() const override { return Content && Content->IsUsedAtLeastOnce; }
    RotationSide ContentRotation() const override { return Content ? Content->Rotation : RotationSide::FRONT; }

private:
    LaserBeamPairs _pairedLaserBeams;
};

}  // namespace Game::Level::Components
