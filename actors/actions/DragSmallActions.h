#pragma once
// The short actions on a held block's or laser piece's queue, each done inside its Execute:
// showing or hiding the tiles it can be dragged to, turning a laser piece one side on, and
// showing or hiding a laser piece's rotate marker.
#include "actors/actions/ActionBase.h"
#include "actors/actions/IActionable.h"
#include "engine/Handle.h"
#include "gamestate/records/RecordEnums.h"

namespace Game::Level::Actors {
class ActorDraggable;
class ActorLaser;
}  // namespace Game::Level::Actors

namespace Game::Level::Actors::Actions {

class ActionDraggableShowPath : public ActionBaseDraggable {
public:
    ActionDraggableShowPath(IActionable* actionableObject, IActionable* actorPlayer, bool showPath);
    void Execute() override;

private:
    Engine::Handle<ActorDraggable> _actorDraggable;
    IActionable* _actorPlayer;
    bool _showPath;
};

class ActionLaserShowPath : public ActionBaseLaser {
public:
    ActionLaserShowPath(IActionable* actionableObject, IActionable* actorPlayer, bool showPath);
    void Execute() override;

private:
    Engine::Handle<ActorLaser> _actorLaser;
    IActionable* _actorPlayer;
    bool _showPath;
};

// A quarter turn clockwise; a source re-traces its beams, the other pieces only turn.
class ActionLaserRotate : public ActionBaseLaser {
public:
    explicit ActionLaserRotate(IActionable* actionableObject);
    void Execute() override;
    void Complete() override;

    // LEFT is followed by FRONT.
    static ::RotationSide GetRotationSideAddedOne(::RotationSide rotation);

private:
    Engine::Handle<ActorLaser> _actorLaser;
};

class ActionLaserShowRotateMarker : public ActionBaseLaser {
public:
    ActionLaserShowRotateMarker(ActorLaser* actorLaser, bool showMarker);
    void Execute() override;

private:
    Engine::Handle<ActorLaser> _actorLaser;
    bool _showMarker;
};

}  // namespace Game::Level::Actors::Actions
