#pragma once
// The map's fame counter: each time it shows it counts from the fame last shown on the map to
// the fame now.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/Components/ScriptableSequenceBehaviour.h"
#include "ui/Components/ScriptableSequenceIntegerValueBehaviour.h"

namespace Engine {
class Text;
}

namespace UI::SharedComponents {

class FameAnimationBehaviour : public Engine::Component {
public:
    Engine::Handle<Components::ScriptableSequenceBehaviour> Sequence;
    Engine::Handle<Components::ScriptableSequenceIntegerValueBehaviour> SequenceValueElement;
    Engine::Handle<Engine::Text> FameValueText;

    static std::int32_t LastSeenFameOnMap() { return _lastSeenFameOnMap; }
    // A new run starts from 0.
    static void ResetLastSeenFameOnMap() { _lastSeenFameOnMap = 0; }

    static void RegisterType();

protected:
    void OnEnable() override;

private:
    static inline std::int32_t _lastSeenFameOnMap = 0;
};

}  // namespace UI::SharedComponents
