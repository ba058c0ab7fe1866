/*
 * Traces a laser beam over the grid and keeps its line and its target up to date. Init fixes the
 * direction, runs the first trace and then subscribes to the level manager, whose events lead
 * through Retrace back to RefreshBeamPositions. Each trace finds the end tile, hands the beam from
 * the old target to the new one and redraws; between traces, Update follows a target that moves.
 * Target calls can start further traces or end this beam, so handles are checked again after them
 * and a depth counter shared by all beams bounds the nesting.
 */
#include "level/lasers/LaserBeamBehaviour.h"

#include "actors/ActorBase.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "level/core/LevelManager.h"
#include "level/lasers/LaserRules.h"

namespace Game::Level::Components {

namespace {

// A target is a piece component; the handle tells when it is gone.
Engine::Component* AsComponent(ILaserBeamTarget* target) { return dynamic_cast<Engine::Component*>(target); }

}  // namespace

void LaserBeamBehaviour::Init(ILaserBeamSource* actorLaserBeamSource) {
    _actorLaserBeamSource = actorLaserBeamSource;
    // The interface pointer cannot tell when its piece is destroyed, so a component handle is kept
    // beside it and checked before the source is used.
    _sourceComponent = Engine::Handle<Engine::Component>(dynamic_cast<Engine::Component*>(actorLaserBeamSource));
    // Must come before the first trace, which follows this side and moves PointB, one of the two
    // points the side is worked out from.
    _rotationSide = CalculateRotationSide();
    RefreshBeamPositions();

    auto* hub = AppContext::LevelManager.Get();
    if (hub == nullptr) return;
    _hub = Engine::Handle<LevelManager>(hub);
    Engine::Handle<LaserBeamBehaviour> self(this);
    // A listener removed during a raise is still called by it: the flag and the handle keep
    // a dropped or destroyed beam out.
    _actorMovedToken = hub->RegisterOnActorMoved([self](Actors::ActorBase*) {
        if (auto* beam = self.Get()) beam->OnActorMoved();
    });
    _tileDestroyedToken = hub->RegisterOnTileDestroyed([self](LevelTileBehaviour*) {
        if (auto* beam = self.Get()) beam->OnTileDestroyed();
    });
    // Stays false when there is no level manager, and Retrace then ignores every call.
    _listening = true;
}

// A missing point falls back to the beam's own position.
RotationSide LaserBeamBehaviour::CalculateRotationSide() const {
    const Engine::Vector3 a = PointA ? PointA->position() : transform()->position();
    const Engine::Vector3 b = PointB ? PointB->position() : transform()->position();
    return Lasers::CalculateRotationSide(a, b);
}

void LaserBeamBehaviour::RefreshBeamPositions() {
    if (_actorLaserBeamSource == nullptr || !_sourceComponent) return;
    auto* hub = AppContext::LevelManager.Get();
    if (hub == nullptr) return;
    // Checked before the counter goes up: traces entered at depth 0 to 63 run, and one entered at
    // 64 is refused, leaving its target and line as they were.
    if (_chainDepth >= MAXIMUM_CHAIN_DEPTH) {
        DebugLog::Log("DEBUG - LASER - beam chain deeper than " + std::to_string(MAXIMUM_CHAIN_DEPTH) +
                          " stopped at '" + gameObject()->name() + "'",
                      true);
        return;
    }
    // The destructor lowers the counter on every way out, including the early returns below.
    struct Depth {
        Depth() { ++_chainDepth; }
        ~Depth() { --_chainDepth; }
    } depth;

    const Utils::TilePos start = _actorLaserBeamSource->GetTilePos();
    const auto run = hub->GetPossibleStraightPathToSideLaserBeam(start.x, start.y, 0, _rotationSide,
                                                                 Constants::MAXIMUM_LASER_BEAM_HEIGHT);
    const Engine::Vector3 origin = transform()->position();
    const Engine::Vector3 pointA = PointA ? PointA->position() : origin;
    const Lasers::BeamEnd end = Lasers::BeamEndFromRun(run, _rotationSide, origin, pointA);

    // An empty tile, or a piece that is no laser target, gives null, and the beam then ends on
    // nothing.
    ILaserBeamTarget* target = dynamic_cast<ILaserBeamTarget*>(hub->GetActorLaserOnTile(end.TileX, end.TileY));
    Engine::Handle<LaserBeamBehaviour> self(this);
    // A target whose piece is gone counts as none, so it gets no DeactivateLaser call.
    ILaserBeamTarget* previous = _targetComponent ? _actorLaserBeamTarget : nullptr;
    if (target != nullptr && target == previous) {
        target->ActivateLaser(this);
    } else {
        // The new target is stored before the old one is told, so a trace started from inside that
        // call already sees the new state.
        _actorLaserBeamTarget = target;
        _targetComponent = Engine::Handle<Engine::Component>(AsComponent(target));
        if (previous != nullptr) previous->DeactivateLaser(this);
        if (!self) return;
        // The old target's reaction may have destroyed the new target's piece, hence the second
        // look at the handle.
        if (target != nullptr && _targetComponent) target->ActivateLaser(this);
    }
    // The hand-over may have ended this beam (its emitter dropped it).
    if (!self) return;

    if (_actorLaserBeamTarget != nullptr && _targetComponent) {
        if (PointB) PointB->SetPosition(_actorLaserBeamTarget->GetPositionOfLaserTarget());
        if (LineRenderer) LineRenderer->endColor = LineRenderer->startColor;
    } else {
        if (PointB) PointB->SetPosition(end.Point);
        // Without a target the line fades to fully transparent at its end; with one it keeps its
        // start colour throughout.
        if (LineRenderer) LineRenderer->endColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    }
    DrawTo(PointB ? PointB->position() : end.Point);
}

// Point 1 is set as an offset along the world axes, so the line's own rotation is cleared first. A
// beam at (2, 1, 3) ending at (6, 1, 3) gets (4, 0, 0). Point 0 is not written here.
void LaserBeamBehaviour::DrawTo(const Engine::Vector3& end) {
    if (!LineRenderer) return;
    LineRenderer->transform()->SetRotation(Engine::Quaternion());
    if (LineRenderer->positionCount() < 2) LineRenderer->SetPositionCount(2);
    LineRenderer->SetPosition(1, end - transform()->position());
}

void LaserBeamBehaviour::Retrace() {
    if (!_listening || _actorLaserBeamSource == nullptr || !_sourceComponent) return;
    if (_actorLaserBeamSource->IsLaserBeamActive(this)) {
        RefreshBeamPositions();
    } else if (_actorLaserBeamTarget != nullptr && _targetComponent) {
        // The target stays stored, so later events repeat the call.
        _actorLaserBeamTarget->DeactivateLaser(this);
    }
}

void LaserBeamBehaviour::OnActorMoved() { Retrace(); }
void LaserBeamBehaviour::OnTileDestroyed() { Retrace(); }

// Can be called again without harm: the hub handle is reset, so the tokens are given back once.
void LaserBeamBehaviour::StopListening() {
    _listening = false;
    if (auto* hub = _hub.Get()) {
        hub->UnregisterOnActorMoved(_actorMovedToken);
        hub->UnregisterOnTileDestroyed(_tileDestroyedToken);
    }
    _hub.Reset();
}

void LaserBeamBehaviour::DestroyBeam() {
    // Comes first so that events raised while the target reacts do not trace this beam again.
    StopListening();
    if (_actorLaserBeamTarget != nullptr && _targetComponent) _actorLaserBeamTarget->DeactivateLaser(this);
}

void LaserBeamBehaviour::Update() {
    // A beam without a target keeps the end point of its last trace.
    if (_actorLaserBeamTarget == nullptr || !_targetComponent) return;
    // A dragged target is followed between the re-traces.
    if (PointB) PointB->SetPosition(_actorLaserBeamTarget->GetPositionOfLaserTarget());
    DrawTo(PointB ? PointB->position() : _actorLaserBeamTarget->GetPositionOfLaserTarget());
}

// Only unsubscribes; telling the target is left to DestroyBeam, which the emitter calls
// beforehand.
void LaserBeamBehaviour::OnDestroy() { StopListening(); }

void LaserBeamBehaviour::RegisterType() {
    ENGINE_REGISTER_ENUM(RotationSide, {"FRONT", RotationSide::FRONT}, {"RIGHT", RotationSide::RIGHT},
                         {"BACK", RotationSide::BACK}, {"LEFT", RotationSide::LEFT});
    ENGINE_REGISTER_ENUM(::LaserBeamType, {"WHITE", ::LaserBeamType::WHITE}, {"RED", ::LaserBeamType::RED},
                         {"GREEN", ::LaserBeamType::GREEN}, {"BLUE", ::LaserBeamType::BLUE},
                         {"YELLOW", ::LaserBeamType::YELLOW});
    ENGINE_REGISTER_COMPONENT(LaserBeamBehaviour, "Game.Level.Components.LaserBeamBehaviour",
                              field("LaserBeamType", &LaserBeamBehaviour::LaserBeamType),
                              field("LineRenderer", &LaserBeamBehaviour::LineRenderer),
                              field("PointA", &LaserBeamBehaviour::PointA), field("PointB", &LaserBeamBehaviour::PointB));
}

}  // namespace Game::Level::Components
