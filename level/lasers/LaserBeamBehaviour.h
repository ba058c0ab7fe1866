#pragma once
// One laser beam: a scene object made from the colour's template under the emitting piece's
// beam holder. It traces itself over the grid from its emitter's tile, tells the piece it ends
// on, and traces again on every actor move and tile destruction while its emitter still
// claims it. The emitter destroys it; a beam never destroys itself.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "gamestate/records/RecordEnums.h"
#include "level/lasers/ILaserBeam.h"

namespace Game::Level {
class LevelManager;
}

namespace Game::Level::Components {

class LaserBeamBehaviour : public Engine::Component {
public:
    static void RegisterType();

    ::LaserBeamType LaserBeamType = ::LaserBeamType::RED;
    Engine::Handle<Engine::LineRenderer> LineRenderer;
    Engine::Handle<Engine::Transform> PointA;
    Engine::Handle<Engine::Transform> PointB;

    // Chains deeper than this (a beam whose arrival rebuilds the beams that lead to it, round
    // and round) stop with an error line instead of recursing without end.
    static constexpr int MAXIMUM_CHAIN_DEPTH = 64;

    void Init(ILaserBeamSource* actorLaserBeamSource);
    RotationSide CalculateRotationSide() const;
    void RefreshBeamPositions();
    RotationSide GetRotationSide() const { return _rotationSide; }
    // Stops listening and releases the target; the emitter then destroys the object.
    void DestroyBeam();

    ILaserBeamTarget* GetTarget() const { return _actorLaserBeamTarget; }
    ILaserBeamSource* GetSource() const { return _actorLaserBeamSource; }

    void OnActorMoved();
    void OnTileDestroyed();

    // How deep the running trace is nested in other traces (tests read it).
    static int ChainDepth() { return _chainDepth; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Retrace();
    void DrawTo(const Engine::Vector3& end);
    void StopListening();

    ILaserBeamTarget* _actorLaserBeamTarget = nullptr;
    ILaserBeamSource* _actorLaserBeamSource = nullptr;
    RotationSide _rotationSide = RotationSide::FRONT;
    // The target's piece, so a destroyed piece is never called.
    Engine::Handle<Engine::Component> _targetComponent;
    Engine::Handle<Engine::Component> _sourceComponent;
    Engine::Handle<LevelManager> _hub;
    Engine::EventToken _actorMovedToken = 0;
    Engine::EventToken _tileDestroyedToken = 0;
    bool _listening = false;
    static inline int _chainDepth = 0;
};

}  // namespace Game::Level::Components
