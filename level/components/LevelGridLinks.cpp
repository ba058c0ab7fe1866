/*
 * Applies the records and positions of small ground pieces to the level. Rooms and blockers act on
 * their own object or record, while ladders and teleports turn world positions into tile ids and
 * register links with the current level model.
 */
#include "level/components/LevelGridLinks.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "gamestate/models/levels/LevelModel.h"

namespace Game::Level::Components {

namespace {

// World x and z give the tile's x and y, and height is ignored: (2.9, 1, 5.1) is tile (3, 5).
Utils::TilePos TileOf(const Engine::Vector3& p) { return {Utils::RoundToInt(p.x), Utils::RoundToInt(p.z)}; }

}  // namespace

// ---- room

void LevelRoomBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    StartRoutine(RefreshAfterAFrame());
}

Engine::Routine LevelRoomBehaviour::RefreshAfterAFrame() {
    co_await Engine::Wait::NextFrame();
    RefreshVisibility();
}

void LevelRoomBehaviour::RefreshVisibility() { gameObject()->SetActive(Content->IsVisible); }

// ---- ladder

void LevelLadderBehaviour::LinkedTile(float yaw, int x, int y, int& linkedX, int& linkedY) {
    // Each quarter turn picks one neighbour: yaw 90 on tile (4, 2) gives (3, 2), and yaw 180 gives
    // (4, 3). Yaw is expected between 0 and 360, since -90 would fall into the first case instead
    // of counting as 270.
    linkedX = x;
    linkedY = y;
    if (yaw <= 45.0f || yaw > 315.0f) {
        linkedY = y - 1;
    } else if (yaw <= 135.0f) {
        linkedX = x - 1;
    } else if (yaw <= 225.0f) {
        linkedY = y + 1;
    } else {
        linkedX = x + 1;
    }
}

void LevelLadderBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    Model::Levels::LevelModel* model = CurrentLevelModel();
    if (model == nullptr) return;
    const Utils::TilePos tile = TileOf(transform()->position());
    int linkedX = 0;
    int linkedY = 0;
    LinkedTile(transform()->eulerAngles().y, tile.x, tile.y, linkedX, linkedY);
    const int width = model->GetLevelWidth();
    model->RegisterLadder(Utils::TilePos::GetTileId(tile.x, tile.y, width), Utils::TilePos::GetTileId(linkedX, linkedY, width));
}

// ---- teleport

void LevelTeleportBehaviour::Start() {
    LevelBaseComponentBehaviour::Start();
    Engine::Transform* target = TargetPosition.Get();
    Model::Levels::LevelModel* model = CurrentLevelModel();
    // Both ends are needed for a link, so without a target or a model nothing is registered.
    if (target == nullptr || model == nullptr) return;
    const int width = model->GetLevelWidth();
    const Utils::TilePos from = TileOf(transform()->position());
    const Utils::TilePos to = TileOf(target->position());
    model->RegisterTeleportConnection(Utils::TilePos::GetTileId(from.x, from.y, width),
                                      Utils::TilePos::GetTileId(to.x, to.y, width));
}

// ---- tile blocker

void LevelTileBlockerBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    // Only the renderer is turned off. The object stays active and its component keeps answering
    // IsWalkable.
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) renderer->SetEnabled(false);
}

// The temporary command acts in its constructor, so no object is kept.
void LevelTileBlockerBehaviour::ChangeBlocker(bool isActivated) { Commands::Level::BlockerChangedCommand(*Content, isActivated); }

}  // namespace Game::Level::Components
