#pragma once
// What the block's and the laser piece's moves share: the object slides tile by tile along a
// straight path at a fixed step per frame, each reached tile committed at once, with the
// dragging character turned to it, pushing or pulling, a ghost of the object on the last
// tile and the looping drag sound. Once started it cannot be dropped by a clear without
// force: the clear only silences it and the move runs to its end.
#include <string>

#include "actors/actions/ActionBase.h"
#include "actors/actions/IActionable.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/audio/AudioSource.h"
#include "gamestate/models/levels/pathfinding/AStar.h"

class ContentBase;

namespace Game::Level::Actors::Actions {

template <class TQueueKind>
class DragMoveBase : public TQueueKind {
public:
    void Execute() override;
    void Update() override;
    void Complete() override;
    void Cancel() override;

    int RemainingTiles() const { return static_cast<int>(_path.size()); }
    Engine::GameObject* Ghost() const { return _ghost.Get(); }
    Engine::AudioSource* DragSound() const { return _audioSource.Get(); }

protected:
    DragMoveBase(std::string name, std::string ghostName, int x, int y, float speed, IActionable* actionableObject,
                 IActionable* characterObject, Pathfinding::ReadOnlyPath path);

    // The object's own start hooks (step 2 of the start).
    virtual void OnMoveStarted() = 0;
    // Before each step, with the object's position before it.
    virtual void BeforeStep(Engine::Vector3 position) { (void)position; }
    // After each step of the object, before the arrival test.
    virtual void OnStep(float dx, float dz) { (void)dx, (void)dz; }
    // Just before the arrival's move command.
    virtual void BeforeArrival() {}
    // The level record of the object moves from one tile to the other, the character's with it.
    virtual void IssueMoveCommand(int fromX, int fromY, int toX, int toY) = 0;

    // The character's record on the tile it stands on: the command puts it on the tile the
    // object left, which is right for a push but not for a pull, where it steps back.
    void KeepCharacterRecordOnItsTile(int objectTileX, int objectTileY);
    ContentBase* CharacterContent() const;
    IActionable* Character() const;

    std::string _name;
    std::string _ghostName;
    float _speed;
    int _x;
    int _y;
    IActionable* _actionableObject;
    IActionable* _characterObject;
    // The character as a component, so a character gone with its scene is no longer called.
    Engine::Handle<Engine::Component> _characterAlive;
    Pathfinding::ReadOnlyPath _path;
    int _prevX = 0;
    int _prevY = 0;
    // The character's tile minus the object's when the move started.
    int _characterOffsetX = 0;
    int _characterOffsetY = 0;
    Engine::Handle<Engine::GameObject> _ghost;
    Engine::Handle<Engine::AudioSource> _audioSource;

private:
    void CreateGhost();
    void StopSound();
    std::string TargetTile() const;
};

}  // namespace Game::Level::Actors::Actions
