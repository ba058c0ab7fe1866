#pragma once
// One order for one actor. Its queue wires the two callbacks at enqueue; an action calls
// Complete on itself when done, and only while it is its queue's current action.
#include <functional>

namespace Game::Level::Actors::Actions {

class ActionBase {
public:
    virtual ~ActionBase() = default;

    // Every frame while the action is its queue's current one.
    virtual void Update() {}
    // Once, when the action becomes the head of its queue.
    virtual void Execute() { isRunning = true; }
    virtual void Complete();
    // By a clear while this action is the head.
    virtual void Cancel() { isCancelled = true; }

    void SetOnCompleteCallback(std::function<void()> callback) { _onCompleteCallback = std::move(callback); }
    void SetOnClearQueueCallback(std::function<void()> callback) { _onClearQueueCallback = std::move(callback); }
    // Asks the action's own queue to drop everything (a clear without force).
    void ClearQueue();
    bool CanBeCanceledWhenInProgress() const { return _canBeCancelledWhenInProgress; }
    bool IsRunning() const { return isRunning; }
    bool IsCancelled() const { return isCancelled; }

protected:
    std::function<void()> _onCompleteCallback;
    std::function<void()> _onClearQueueCallback;
    bool _canBeCancelledWhenInProgress = true;
    bool isRunning = false;
    bool isCancelled = false;
};

// The queue kinds: each action derives from exactly one and goes only into its queue.
class ActionBaseCharacter : public ActionBase {};
class ActionBaseDraggable : public ActionBase {};
class ActionBaseLaser : public ActionBase {};

}  // namespace Game::Level::Actors::Actions
