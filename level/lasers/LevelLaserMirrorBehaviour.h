#pragma once
// The laser mirror: two reflecting faces at right angles (its rotation and the side before
// it). A beam striking a face leaves through the other in the same colour; a beam striking
// the back ends there.
#include <array>

#include "level/lasers/LevelLaserPassThroughBehaviour.h"

namespace Game::Level::Components {

class LevelLaserMirrorBehaviour : public LevelLaserPassThroughBehaviour {
public:
    static void RegisterType();

    std::shared_ptr<ContentLaserMirror> Content;

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    std::array<RotationSide, 2> GetPossibleRotationSides() const;

    void ActivateLaser(LaserBeamBehaviour* laserBeamSource) override;

protected:
    bool IsContentUsed() const override { return Content && Content->IsUsedAtLeastOnce; }
    RotationSide ContentRotation() const override { return Content ? Content->Rotation : RotationSide::FRONT; }
};

}  // namespace Game::Level::Components
