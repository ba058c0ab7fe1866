#include "level/triggers/TriggerAreaRules.h"

namespace Game::Level::Triggers {

bool IsInHeightWindow(float height, float minHeight, float maxHeight, bool isMaxHeightIncluded) {
    if (height < minHeight) return false;
    return isMaxHeightIncluded ? height <= maxHeight : height < maxHeight;
}

AreaStep DecideAreaStep(bool onArea, bool inWindow, bool isInArea, bool indexUsed) {
    AreaStep step;
    if (inWindow && onArea == isInArea) return step;
    step.Examined = true;
    if (!onArea) {
        if (indexUsed) {
            step.SetInArea = true;
            step.NewInArea = false;
            step.RunExit = true;
            step.RemoveIndex = true;
        }
    } else if (inWindow) {
        if (!indexUsed) {
            step.SetInArea = true;
            step.NewInArea = true;
            step.RunEnter = true;
            step.AddIndex = true;
        }
    } else if (indexUsed) {
        // On the tiles but outside the window: the index is freed, the exit actions run only
        // for an entry that counted the actor inside.
        if (isInArea) {
            step.SetInArea = true;
            step.NewInArea = false;
            step.RunExit = true;
        }
        step.RemoveIndex = true;
    }
    return step;
}

}  // namespace Game::Level::Triggers
