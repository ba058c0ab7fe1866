#pragma once
// What the four laser pieces (source, mirror, filter, sensor) share: they block their tile,
// show a highlight until first used, carry an effect that follows them until they are
// possessed or released, and receive incoming beams (and start their own) at `BeamHolder`.
#include <memory>

#include "actors/ActorLaser.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "level/lasers/ILaserBeam.h"
#include "level/lasers/LaserBeamBehaviour.h"

namespace Game::Level::Components {

class LevelLaserPieceBehaviour : public Actors::ActorLaser {
public:
    static void RegisterType();

    Engine::TemplateRef HighlightPrefab;
    Engine::TemplateRef ActiveActorParticlePrefab;
    Engine::Handle<Engine::GameObject> ActiveActorParticle;
    Engine::Handle<Engine::GameObject> Highlight;
    Engine::Handle<Engine::GameObject> BeamHolder;

    bool IsWalkable() override { return false; }
    // Possessed, or a push of it started.
    void Activated() override;
    void OnPossess() override;
    void OnUnpossess() override;

    // Sets the piece's yaw from its record's rotation.
    void RefreshRotation();
    Utils::TilePos GetTilePos();
    Engine::Vector3 GetPositionOfLaserTarget();
    Engine::Transform* GetBeamHolderTransform() const;

    // Creates a beam of the colour under `parent` at local side `rotationSide` and traces it.
    static LaserBeamBehaviour* CreateBeamByType(::LaserBeamType beamType, RotationSide rotationSide,
                                                Engine::Transform* parent, ILaserBeamSource* laserBeamSource);
    static Engine::Vector3 GetEulerRotationFromLaserSide(RotationSide rotationSide);
    // Shuts a beam down and destroys its object.
    static void DropBeam(LaserBeamBehaviour* beam);

protected:
    // The record's used flag and facing, read by the shared set-up.
    virtual bool IsContentUsed() const = 0;
    virtual RotationSide ContentRotation() const = 0;
    // Base set-up, the laser registration, then the highlight or the used look.
    void InitPiece();
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Game::Level::Components
