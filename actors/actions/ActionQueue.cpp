#include "actors/actions/ActionQueue.h"

namespace Game::Level::Actors::Actions {

ActionQueueBase::ActionQueueBase() : _self(std::make_shared<ActionQueueBase*>(this)) {}

void ActionQueueBase::AddToActionQueue(std::shared_ptr<ActionBase> action) {
    if (!action) return;
    std::weak_ptr<ActionQueueBase*> self = _self;
    // The action owns this callback, so the pointer is alive whenever it runs.
    const ActionBase* completing = action.get();
    action->SetOnCompleteCallback([self, completing] {
        if (auto queue = self.lock()) (*queue)->OnComplateAction(completing);
    });
    action->SetOnClearQueueCallback([self] {
        if (auto queue = self.lock()) (*queue)->OnClearQueue();
    });
    _actionQueue.push_back(std::move(action));
}

void ActionQueueBase::StartActionInQueue() {
    if (_actionQueue.empty()) {
        _currentAction = nullptr;
        return;
    }
    const std::shared_ptr<ActionBase> head = _actionQueue.front();
    _currentAction = head;
    if (!head->IsRunning()) head->Execute();
}

void ActionQueueBase::Update() {
    if (const std::shared_ptr<ActionBase> current = _currentAction) current->Update();
}

void ActionQueueBase::ClearQueue(bool forceCancel) {
    std::shared_ptr<ActionBase> kept;
    if (!_actionQueue.empty()) {
        const std::shared_ptr<ActionBase> head = _actionQueue.front();
        const bool canBeCancelled = head->CanBeCanceledWhenInProgress();
        head->Cancel();
        if (!canBeCancelled && !forceCancel) kept = head;
    }
    // Held until the end of the call: the list may hold the last reference to the caller.
    std::vector<std::shared_ptr<ActionBase>> dropped;
    dropped.swap(_actionQueue);
    if (kept) _actionQueue.push_back(kept);
    const std::shared_ptr<ActionBase> previous = std::move(_currentAction);
    _currentAction = kept;
}

void ActionQueueBase::OnComplateAction(const ActionBase* completing) {
    std::shared_ptr<ActionBase> finished;
    // A completion callback may already have cleared the list and started a new batch.
    if (!_actionQueue.empty() && _actionQueue.front().get() == completing) {
        finished = _actionQueue.front();
        _actionQueue.erase(_actionQueue.begin());
    }
    if (!_actionQueue.empty()) {
        StartActionInQueue();
    } else {
        ClearQueue(false);
    }
}

// IsActorDigging lives with the dig action, which it tests for.

}  // namespace Game::Level::Actors::Actions
