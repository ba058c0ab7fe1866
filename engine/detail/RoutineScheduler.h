#pragma once
// Engine-internal: the routines of all components and their resumption.
#include "engine/Routine.h"

namespace Engine {

class Component;

struct RoutineScheduler {
    static RoutineId Start(Component* owner, Routine routine);
    static void Stop(RoutineId id);
    static void StopAll(const Component* owner);
    // The routines step (endOfFrame false) or the end-of-frame step.
    static void Tick(bool endOfFrame);
    static int Count();
    static void Reset();
};

}  // namespace Engine
