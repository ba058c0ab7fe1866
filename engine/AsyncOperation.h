#pragma once
// A piece of work that finishes on a later frame (an asynchronous scene load, for one).
// Producers report progress and complete it on the main thread; routines can wait on it.
#include <memory>
#include <string>

#include "engine/Event.h"

namespace Engine {

class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    // Why the operation failed; empty when it did not (or has not finished).
    const std::string& error() const { return _error; }
    void SetError(std::string error) { _error = std::move(error); }
    // The requester reports a failure itself, so the producer does not log it too.
    void TakeOverErrorReport() { _errorTakenOver = true; }
    bool errorTakenOver() const { return _errorTakenOver; }

    // Raised once, when the operation completes; each listener runs guarded.
    Event<AsyncOperation&> completed;

    // Progress in [0, 1]; ignored once done.
    void SetProgress(float progress);
    // Marks it done (progress 1) and raises `completed`; later calls do nothing.
    void Complete();

private:
    float _progress = 0.0f;
    bool _done = false;
    bool _errorTakenOver = false;
    std::string _error;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace Engine
