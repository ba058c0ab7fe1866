#pragma once
// The laser filter: recolours an arriving beam by its rules (the first that takes any colour
// or the incoming one) and passes it straight on, whatever way the filter faces.
#include "level/lasers/LevelLaserPassThroughBehaviour.h"

namespace Game::Level::Components {

class LevelLaserBeamFilterBehaviour : public LevelLaserPassThroughBehaviour {
public:
    static void RegisterType();

    std::shared_ptr<ContentLaserFilter> Content;

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void ActivateLaser(LaserBeamBehaviour* laserBeamSource) override;

protected:
    bool IsContentUsed() const override { return Content && Content->IsUsedAtLeastOnce; }
    RotationSide ContentRotation() const override { return Content ? Content->Rotation : RotationSide::FRONT; }
};

}  // namespace Game::Level::Components
