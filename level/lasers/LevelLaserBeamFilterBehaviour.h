#pragma once
// The laser filter: recolours an arriving beam by its rules (the first that takes any colour
// or the incoming one) and passes it straight on, whatever way the filter faces.
#include "level/lasers/LaserBeamPairs.h"
#include "level/lasers/LevelLaserPieceBehaviour.h"

namespace Game::Level::Components {

class LevelLaserBeamFilterBehaviour : public LevelLaserPieceBehaviour, public ILaserBeamTarget, public ILaserBeamSource {
public:
    static void RegisterType();

    std::shared_ptr<ContentLaserFilter> Content;

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void ActivateLaser(LaserBeamBehaviour* laserBeamSource) override;
    void DeactivateLaser(LaserBeamBehaviour* laserBeamSource) override;
    Engine::Vector3 GetPositionOfLaserTarget() override { return LevelLaserPieceBehaviour::GetPositionOfLaserTarget(); }
    bool IsLaserBeamActive(LaserBeamBehaviour* laserBeam) override;
    Utils::TilePos GetTilePos() override { return LevelLaserPieceBehaviour::GetTilePos(); }

    LaserBeamBehaviour* GetOutput(LaserBeamBehaviour* incoming) { return _pairedLaserBeams.Find(incoming); }

protected:
    bool IsContentUsed() const override { return Content && Content->IsUsedAtLeastOnce; }
    RotationSide ContentRotation() const override { return Content ? Content->Rotation : RotationSide::FRONT; }

private:
    LaserBeamPairs _pairedLaserBeams;
};

}  // namespace Game::Level::Components
