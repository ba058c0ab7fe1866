#pragma once
// Control passing between the character and what it holds. The possess actions run on the
// character's queue after its walk to a block or a laser piece: the character must stand on
// the object's drag axis, else a locked marker shows which axis the object allows. The
// hand-back actions run on the object's queue and, after a tap elsewhere, replay that tap for
// the character at once.
#include <optional>

#include "actors/actions/ActionBase.h"
#include "actors/actions/IActionable.h"
#include "engine/Handle.h"
#include "frame/Utils/TilePos.h"

namespace Game::Level::Components {
class LevelBaseComponentBehaviour;
}
namespace Game::Level::Actors {
class ActorCharacter;
class ActorDraggable;
class ActorLaser;
}  // namespace Game::Level::Actors

namespace Game::Level::Actors::Actions {

class ActionPossessDraggable : public ActionBaseCharacter {
public:
    ActionPossessDraggable(int x, int y, IActionable* characterObject, ActorDraggable* actorDraggable);
    void Execute() override;
    void Complete() override;
    void Cancel() override;

private:
    int _x;
    int _y;
    IActionable* _characterObject;
    Engine::Handle<ActorDraggable> _actorDraggable;
};

class ActionPossessLaser : public ActionBaseCharacter {
public:
    ActionPossessLaser(int x, int y, IActionable* characterObject, ActorLaser* actorLaser);
    void Execute() override;
    void Complete() override;
    void Cancel() override;

private:
    int _x;
    int _y;
    IActionable* _characterObject;
    Engine::Handle<ActorLaser> _actorLaser;
};

// The hand-back from a held block or laser piece: the two differ only in the queue they run
// on, the held object and the name their log lines carry.
template <class TQueueKind, class THeld>
class ActionPossessCharacterFrom : public TQueueKind {
public:
    // No tile and no component after a finished move; the tapped tile and what it hit after
    // a tap elsewhere.
    ActionPossessCharacterFrom(ActorCharacter* character, THeld* held, std::optional<Utils::TilePos> tileClicked,
                               Components::LevelBaseComponentBehaviour* levelComponent);
    void Execute() override;
    void Complete() override;
    void Cancel() override;

private:
    static const char* LogName();

    std::optional<Utils::TilePos> _tileClicked;
    Engine::Handle<ActorCharacter> _character;
    Engine::Handle<THeld> _held;
    Engine::Handle<Components::LevelBaseComponentBehaviour> _levelComponent;
};

using ActionPossessCharacterFromDraggable = ActionPossessCharacterFrom<ActionBaseDraggable, ActorDraggable>;
using ActionPossessCharacterFromLaser = ActionPossessCharacterFrom<ActionBaseLaser, ActorLaser>;

}  // namespace Game::Level::Actors::Actions
