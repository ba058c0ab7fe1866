/*
 * Gives the laser pieces their common set-up, placement and beam handling. A derived Init calls
 * InitPiece, which relies on the piece's own IsContentUsed, and then sets the yaw through
 * RefreshRotation. New beams come from CreateBeamByType and go through DropBeam; both hold a
 * handle across the call into the beam, since that call may destroy it.
 */
#include "level/lasers/LevelLaserPieceBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "level/core/LevelManager.h"
#include "level/lasers/LaserRules.h"

namespace Game::Level::Components {

namespace {

const std::string& BeamTemplate(::LaserBeamType type) {
    switch (type) {
        case ::LaserBeamType::WHITE: return Constants::PREFAB_LASERBEAM_WHITE;
        case ::LaserBeamType::RED: return Constants::PREFAB_LASERBEAM_RED;
        case ::LaserBeamType::GREEN: return Constants::PREFAB_LASERBEAM_GREEN;
        case ::LaserBeamType::BLUE: return Constants::PREFAB_LASERBEAM_BLUE;
        case ::LaserBeamType::YELLOW: return Constants::PREFAB_LASERBEAM_YELLOW;
    }
    // A colour outside the list gets an empty key, which CreateBeamByType takes as a reason to
    // make no beam. It is static because a reference is returned.
    static const std::string none;
    return none;
}

}  // namespace

Engine::Vector3 LevelLaserPieceBehaviour::GetEulerRotationFromLaserSide(RotationSide rotationSide) {
    return Lasers::GetEulerRotationFromLaserSide(rotationSide);
}

LaserBeamBehaviour* LevelLaserPieceBehaviour::CreateBeamByType(::LaserBeamType beamType, RotationSide rotationSide,
                                                               Engine::Transform* parent,
                                                               ILaserBeamSource* laserBeamSource) {
    const std::string& key = BeamTemplate(beamType);
    if (key.empty() || parent == nullptr) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(Engine::TemplateRef{key}, parent);
    if (copy == nullptr) return nullptr;
    auto* beam = copy->GetComponent<LaserBeamBehaviour>();
    // A template without the beam component is of no use here, so the copy is destroyed again and
    // not left under the parent.
    if (beam == nullptr) {
        Engine::Destroy(copy);
        return nullptr;
    }
    // Colour, position and yaw are set before Init, because Init traces the beam from where it
    // stands. The yaw is local, so side RIGHT (90) under a parent turned by 90 points to world yaw
    // 180.
    beam->LaserBeamType = beamType;
    copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    copy->transform()->SetLocalEulerAngles(GetEulerRotationFromLaserSide(rotationSide));
    Engine::Handle<LaserBeamBehaviour> handle(beam);
    beam->Init(laserBeamSource);
    // The trace in Init may have destroyed the beam; the handle then gives null, and callers must
    // expect that.
    return handle.Get();
}

void LevelLaserPieceBehaviour::DropBeam(LaserBeamBehaviour* beam) {
    if (beam == nullptr) return;
    Engine::Handle<LaserBeamBehaviour> handle(beam);
    beam->DestroyBeam();
    // DestroyBeam may already have removed the beam, so its object is destroyed only if the handle
    // still finds it.
    if (auto* alive = handle.Get()) Engine::Destroy(alive->gameObject());
}

void LevelLaserPieceBehaviour::InitPiece() {
    // The laser actor's start: the base set-up, the hub's registration, the rotate marker.
    ActorLaser::Init();
    // A piece used before gets its used look at once and no new highlight; an unused one gets a
    // highlight only when a template is set.
    if (IsContentUsed()) {
        Activated();
    } else if (HighlightPrefab) {
        Highlight = Engine::Handle<Engine::GameObject>(
            Engine::Instantiate(HighlightPrefab, transform(), transform()->position()));
    }
}

void LevelLaserPieceBehaviour::Activated() {
    // The highlight is hidden, not destroyed, and a piece that never had one passes through here
    // unchanged.
    if (auto* highlight = Highlight.Get()) highlight->SetActive(false);
}

// Possession and release both remove the effect, whichever comes first; the other then finds
// nothing to destroy.
void LevelLaserPieceBehaviour::OnPossess() {
    if (auto* particle = ActiveActorParticle.Get()) Engine::Destroy(particle);
}

void LevelLaserPieceBehaviour::OnUnpossess() {
    if (auto* particle = ActiveActorParticle.Get()) Engine::Destroy(particle);
}

void LevelLaserPieceBehaviour::RefreshRotation() {
    transform()->SetLocalEulerAngles(GetEulerRotationFromLaserSide(ContentRotation()));
}

Utils::TilePos LevelLaserPieceBehaviour::GetTilePos() {
    const Engine::Vector3 p = transform()->position();
    // World z becomes the tile's second coordinate, so a piece at x 4.98, z 7.02 stands on tile
    // (5, 7).
    return {Utils::RoundToInt(p.x), Utils::RoundToInt(p.z)};
}

Engine::Vector3 LevelLaserPieceBehaviour::GetPositionOfLaserTarget() {
    const auto* holder = BeamHolder.Get();
    // Without a holder the piece's own position serves as the target. GetBeamHolderTransform gives
    // null in that case, so such a piece can still be aimed at but CreateBeamByType starts no beam
    // from it.
    return holder ? holder->transform()->position() : transform()->position();
}

Engine::Transform* LevelLaserPieceBehaviour::GetBeamHolderTransform() const {
    auto* holder = BeamHolder.Get();
    return holder ? holder->transform() : nullptr;
}

void LevelLaserPieceBehaviour::Update() {
    ActorLaser::Update();  // the head action first
    // Moved after the base update, so the effect takes the position the piece has at the end of
    // it.
    if (auto* particle = ActiveActorParticle.Get()) particle->transform()->SetPosition(transform()->position());
}

void LevelLaserPieceBehaviour::OnDestroy() {
    ActorLaser::OnDestroy();  // leaves the hub, drops the queue
}

// DragDirection and ShowRotationMarker are inherited members, registered here along with the
// fields this class declares.
void LevelLaserPieceBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserPieceBehaviour, ActorBase, "Game.Level.Components.LevelLaserPieceBehaviour",
                                      field("DragDirection", &LevelLaserPieceBehaviour::DragDirection),
                                      field("ShowRotationMarker", &LevelLaserPieceBehaviour::ShowRotationMarker),
                                      field("HighlightPrefab", &LevelLaserPieceBehaviour::HighlightPrefab),
                                      field("ActiveActorParticlePrefab", &LevelLaserPieceBehaviour::ActiveActorParticlePrefab),
                                      field("ActiveActorParticle", &LevelLaserPieceBehaviour::ActiveActorParticle),
                                      field("Highlight", &LevelLaserPieceBehaviour::Highlight),
                                      field("BeamHolder", &LevelLaserPieceBehaviour::BeamHolder));
}

}  // namespace Game::Level::Components
