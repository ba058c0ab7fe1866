#pragma once
// A piece of work that finishes on a later frame (an asynchronous scene load, for one).
// Producers report progress and complete it on the main thread; routines can wait on it.
#include <memory>

#include "engine/Event.h"

namespace Engine {

class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }

    // Raised once, when the operation completes; each listener runs guarded.
    Event<AsyncOperation&> completed;

    // Progress in [0, 1]; ignored once done.
    void SetProgress(float progress);
    // Marks it done (progress 1) and raises `completed`; later calls do nothing.
    void Complete();

private:
    float _progress = 0.0f;
    bool _done = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace Engine
