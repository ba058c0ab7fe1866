/*
 * Puts a level object on its tile, ties it to its content record and animates it to a new height.
 * Start registers the object with the hub, then Init offers the scene's record to the model and
 * adopts the one it gets back, which may come from earlier. AnimateToNewHeight spawns dust and
 * moves the object through a routine, or at once when the object is inactive. Both ways end in
 * SetNewPosition, which sets the exact height and clears the dust.
 */
#include "level/components/LevelBaseComponentBehaviour.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <typeinfo>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "gamestate/models/Models.h"
#include "level/core/ILevelComponentHub.h"

namespace Game::Level::Components {

namespace {

int TileIdIn(const Model::Levels::LevelModel& model, int x, int y) {
    return Utils::TilePos::GetTileId(x, y, model.GetLevelWidth());
}

}  // namespace

Model::Levels::LevelModel* LevelBaseComponentBehaviour::CurrentLevelModel() {
    // A hub's answer is final even when it is null; the game's own level model is asked only when
    // there is no hub.
    if (auto* hub = ILevelComponentHub::Current()) return hub->GetLevelModel();
    return ILevelComponentHub::GameLevelModel();
}

std::string LevelBaseComponentBehaviour::ToString() const {
    const std::string objectName = gameObject() ? name() : std::string();
    return "'" + objectName + "' [" + LevelActions::LevelActionBase::DottedTypeName(TypeName()) + "]";
}

void LevelBaseComponentBehaviour::Start() {
    auto* hub = ILevelComponentHub::Current();
    if (hub) hub->RegisterLevelComponent(this);
    Init();
    // Comes after Init, once the object's record and tile are settled.
    if (hub) hub->SetWalkableDirty(false);
}

void LevelBaseComponentBehaviour::Init() {
    Engine::Transform* t = transform();
    Model::Levels::LevelModel* model = CurrentLevelModel();
    std::shared_ptr<ContentBase> own = GetContent();
    // Without a record the object keeps its x and z and only takes the height of its tile.
    if (!own) {
        if (!model) return;
        const Engine::Vector3 p = t->position();
        const int id = Utils::TilePos::GetTileIdFromPosition(p.x, p.y, p.z, model->GetLevelWidth());
        t->SetPosition({p.x, model->GetHeightByTileId(id), p.z});
        return;
    }
    // Set before RegisterContent, so the record is offered under the UID from the scene.
    own->UID = UID;
    if (!model) return;
    auto [content, isNew] = model->RegisterContent(own);
    const ContentBase& given = *own;
    const ContentBase& found = *content;
    // typeid on references compares the actual types, so two different subclasses of ContentBase
    // count as different kinds.
    if (typeid(given) != typeid(found)) {
        // Two kinds of object under one UID: the scene is at fault. This one keeps its scene
        // record for the visit, which is not saved, rather than take over the other's.
        DebugLog::Log("DEBUG - UID '" + UID + "' of " + ToString() +
                          " is taken by a record of another kind; this object's state is not saved",
                      true);
        content = own;
        isNew = true;
    }
    SetContent(content);
    // Tile 0,0 counts as not yet set. A new record for an object at x 3, z 7 gets TileX 3 and
    // TileY 7; otherwise the record's tile wins over the scene position.
    if (isNew || (content->TileX == 0 && content->TileY == 0)) {
        content->TileX = Utils::RoundToInt(t->position().x);
        content->TileY = Utils::RoundToInt(t->position().z);
    }
    const float height = model->GetHeightByTileId(TileIdIn(*model, content->TileX, content->TileY));
    t->SetPosition({static_cast<float>(content->TileX), height, static_cast<float>(content->TileY)});
}

// A class whose GetContent returns a record must override this, because Init calls it once a model
// is present.
void LevelBaseComponentBehaviour::SetContent(std::shared_ptr<ContentBase>) {
    throw std::invalid_argument("You are missing override for this! (Parameter 'original')");
}

void LevelBaseComponentBehaviour::ResetLevelComponentIDs() {
    static std::mt19937_64 engine{std::random_device{}()};
    std::uniform_int_distribution<unsigned> hex(0, 15);
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // Dashes before digits 8, 12, 16 and 20 give groups of 8, 4, 4, 4 and 12.
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        unsigned d = hex(engine);
        if (i == 12) d = 4;                 // version 4
        // Keeps the two low bits: 13 becomes 8 + 1 = 9, so the digit is always 8, 9, a or b.
        if (i == 16) d = 8 + (d & 3);       // variant 10xx
        id += digits[d];
    }
    UID = id;
}

void LevelBaseComponentBehaviour::AnimateToNewHeight(float tileHeight) {
    Engine::Transform* t = transform();
    _animationTimeLeft = 0.0f;
    _animationOriginPosY = t->position().y;
    _animationNewPosY = tileHeight;
    // Clears the dust of an earlier move that may still be running.
    DestroyDusts();

    Model::Levels::LevelModel* model = CurrentLevelModel();
    const Engine::Vector3 p = t->position();
    const int x = Utils::RoundToInt(p.x);
    const int z = Utils::RoundToInt(p.z);
    const int neighbours[4][2] = {{x, z + 1}, {x + 1, z}, {x, z - 1}, {x - 1, z}};
    for (int i = 0; i < 4; ++i) {
        float neighbourHeight = 0.0f;
        if (model) neighbourHeight = model->GetHeightByTileId(TileIdIn(*model, neighbours[i][0], neighbours[i][1]));
        // Dust sits at the lower of the two heights: for an object at 3, a neighbour at 1 gives 1
        // and a neighbour at 5 gives 3.
        const Engine::Vector3 at{p.x, std::min(neighbourHeight, p.y), p.z};
        Engine::GameObject* dust = Engine::Instantiate(Engine::TemplateRef{Constants::PREFAB_MOVING_DUST_PATH}, nullptr, at,
                                                       Engine::Quaternion::Euler({0.0f, 90.0f * static_cast<float>(i), 0.0f}));
        if (dust) _movingDusts.emplace_back(dust);
    }

    // Two routines would both write the height and share the same timer, so the old one stops
    // first.
    if (_heightRoutine != 0) StopRoutine(_heightRoutine);
    _heightRoutine = 0;
    if (gameObject()->activeInHierarchy() && isActiveAndEnabled()) {
        _heightRoutine = StartRoutine(HeightAnimation());
    } else {
        SetNewPosition();
    }
}

Engine::Routine LevelBaseComponentBehaviour::HeightAnimation() {
    Engine::Transform* t = transform();
    // Despite its name the field counts elapsed time upwards. Going from 1 to 3, half of
    // ANIMATION_TIME gives y = 2.
    while (_animationTimeLeft < ANIMATION_TIME) {
        const Engine::Vector3 p = t->position();
        const float y = _animationOriginPosY + (_animationNewPosY - _animationOriginPosY) * _animationTimeLeft / ANIMATION_TIME;
        t->SetPosition({p.x, y, p.z});
        co_await Engine::Wait::EndOfFrame();
        _animationTimeLeft += Engine::Time::deltaTime;
    }
    // Cleared before the routine ends, so a later move does not try to stop a finished one.
    _heightRoutine = 0;
    SetNewPosition();
    const Engine::Vector3 p = t->position();
    Engine::Instantiate(Engine::TemplateRef{Constants::PREFAB_MOVING_DUST_FINISH_PATH}, nullptr,
                        Engine::Vector3{p.x, _animationNewPosY, p.z});
}

void LevelBaseComponentBehaviour::SetNewPosition() {
    Engine::Transform* t = transform();
    const Engine::Vector3 p = t->position();
    t->SetPosition({p.x, _animationNewPosY, p.z});
    DestroyDusts();
}

void LevelBaseComponentBehaviour::DestroyDusts() {
    for (auto& dust : _movingDusts)
        if (Engine::GameObject* o = dust.Get()) Engine::Destroy(o);
    _movingDusts.clear();
}

// The dust has no parent, so it would not go away together with this object.
void LevelBaseComponentBehaviour::OnDestroy() { DestroyDusts(); }

void LevelBaseComponentBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelBaseComponentBehaviour, "Game.Level.Components.LevelBaseComponentBehaviour",
                              field("UID", &LevelBaseComponentBehaviour::UID));
}

}  // namespace Game::Level::Components
