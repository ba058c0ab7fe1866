#pragma once
// The player piece and the NPCs: actors that walk, dig and use things.
#include "actors/ActorBase.h"
#include "actors/actions/ActionQueue.h"

namespace Game::Level::Actors {

class ActorCharacter : public ActorBase {
public:
    Actions::ActionQueueCharacter& GetActionQueue() { return _actionQueue; }

protected:
    // Pieces that override it call this first: it ticks the head action.
    void Update() override { _actionQueue.Update(); }
    // The walk in progress takes its markers away and stops its sound.
    void OnDestroy() override {
        _actionQueue.ClearQueue(true);
        ActorBase::OnDestroy();
    }

private:
    Actions::ActionQueueCharacter _actionQueue;
};

}  // namespace Game::Level::Actors
