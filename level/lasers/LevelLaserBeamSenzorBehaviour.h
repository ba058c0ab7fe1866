#pragma once
// The laser sensor: lit by one beam at a time, it runs its special actions when that beam
// arrives and when it leaves; while its record is inactive it ignores both.
#include <vector>

#include "level/lasers/LevelLaserPieceBehaviour.h"
#include "level/levelactions/LevelActionLaserSenzorBase.h"

namespace Game::Level::Components {

class LevelLaserBeamSenzorBehaviour : public LevelLaserPieceBehaviour, public ILaserBeamTarget {
public:
    static void RegisterType();

    std::vector<Engine::Handle<LevelActions::LevelActionLaserSenzorBase>> LevelActionsSpecials;
    std::shared_ptr<ContentLaserSenzor> Content;

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void ActivateLaser(LaserBeamBehaviour* laserBeamSource) override;
    void DeactivateLaser(LaserBeamBehaviour* laserBeamSource) override;
    Engine::Vector3 GetPositionOfLaserTarget() override { return LevelLaserPieceBehaviour::GetPositionOfLaserTarget(); }

    std::vector<LaserBeamBehaviour*> GetActiveLasers() const;
    bool IsActivatedByBeam() const { return _isSenzorActivatedByBeam; }

protected:
    bool IsContentUsed() const override { return Content && Content->IsUsedAtLeastOnce; }
    RotationSide ContentRotation() const override { return Content ? Content->Rotation : RotationSide::FRONT; }

private:
    void RunSpecials(LaserBeamBehaviour* beam, bool isOnEnter);
    bool IsListed(LaserBeamBehaviour* beam) const;

    std::vector<Engine::Handle<LaserBeamBehaviour>> _activeLasers;
    bool _isSenzorActivatedByBeam = false;
};

}  // namespace Game::Level::Components
