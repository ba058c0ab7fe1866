#include "engine/Component.h"

#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/RoutineScheduler.h"

namespace Engine {

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }
std::string Component::TypeName() const { return DemangledName(typeid(*this).name()); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (enabled) Lifecycle::Wake(this);
    else Lifecycle::Disable(this);
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.Valid() || routine.Done()) {
        Log::Error("StartRoutine: empty routine on " + TypeName() + " of '" + name() + "'");
        return 0;
    }
    if (!_live) {
        Log::Error("StartRoutine: " + TypeName() + " of '" + name() + "' is inactive; the routine was not started");
        return 0;
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { RoutineScheduler::Stop(id); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

}  // namespace Engine
