/*
 * Clamps reported progress to [0, 1] and lets an operation finish once.
 */
#include "engine/AsyncOperation.h"

#include <algorithm>

namespace Engine {

void AsyncOperation::SetProgress(float progress) {
    if (_done) return;
    _progress = std::clamp(progress, 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
    if (_done) return;
    // Set before the event, so a listener that calls Complete again returns at once.
    _done = true;
    _progress = 1.0f;
    completed.RaiseGuarded("AsyncOperation completed", *this);
}

}  // namespace Engine
