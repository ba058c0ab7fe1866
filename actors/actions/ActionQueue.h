#pragma once
// The first-in first-out queue of one actor's actions; only its head runs. A batch is built
// by an optional ClearQueue(false), one or more AddToQueue and one StartActionInQueue.
//
// Actions complete, clear and start the next synchronously inside each other's calls, so the
// queue keeps the action it is calling into alive until that call returns, and the callbacks
// it hands out do nothing once the queue itself is gone.
#include <cstddef>
#include <memory>
#include <vector>

#include "actors/actions/ActionBase.h"

namespace Game::Level::Actors::Actions {

class ActionQueueBase {
public:
    ActionQueueBase();
    virtual ~ActionQueueBase() = default;
    ActionQueueBase(const ActionQueueBase&) = delete;
    ActionQueueBase& operator=(const ActionQueueBase&) = delete;

    void AddToActionQueue(std::shared_ptr<ActionBase> action);
    // The head becomes current and runs, unless it already runs (a head a clear kept).
    void StartActionInQueue();
    void Update();
    // Tells the head Cancel and drops the rest; a head that cannot be cancelled stays
    // current unless forceCancel.
    void ClearQueue(bool forceCancel);
    void OnClearQueue() { ClearQueue(false); }
    // Drops the completing action if it is still the head, then starts the next.
    void OnComplateAction(const ActionBase* completing);

    int GetActionCount() const { return static_cast<int>(_actionQueue.size()); }
    bool IsActorDigging() const;
    ActionBase* GetCurrentAction() const { return _currentAction.get(); }
    const std::vector<std::shared_ptr<ActionBase>>& GetActions() const { return _actionQueue; }

private:
    std::vector<std::shared_ptr<ActionBase>> _actionQueue;
    std::shared_ptr<ActionBase> _currentAction;
    std::shared_ptr<ActionQueueBase*> _self;
};

template <class TAction>
class TypedActionQueue : public ActionQueueBase {
public:
    void AddToQueue(std::shared_ptr<TAction> action) { AddToActionQueue(std::move(action)); }
};

class ActionQueueCharacter : public TypedActionQueue<ActionBaseCharacter> {};
class ActionQueueDraggable : public TypedActionQueue<ActionBaseDraggable> {};
class ActionQueueLaser : public TypedActionQueue<ActionBaseLaser> {};

}  // namespace Game::Level::Actors::Actions
