#pragma once
// The HUD's fame counter. With a hide animation it stays faded out, and after a fame change
// waits until every popup is closed, then fades in, pulses to the new value and fades out.
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/Components/AnimateAlphaBehaviour.h"

class Models;
namespace Engine {
class Text;
}

namespace UI::SharedComponents {

class FameAutohideBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> FameText;
    Engine::Handle<Components::AnimateAlphaBehaviour> AnimateAlpha;
    bool HasHideAnimation = false;

    bool IsWaitingUntilAllPopupsClosed() const { return _isWaitingUntilAllPopupsClosed; }
    bool IsShowing() const { return _showRoutine != 0; }

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFameChanged();
    Engine::Routine ShowRoutine();

    bool _isWaitingUntilAllPopupsClosed = false;
    Engine::RoutineId _showRoutine = 0;
    Engine::Tween _pulse;
    std::weak_ptr<::Models> _models;
};

}  // namespace UI::SharedComponents
