#pragma once
// Counts the fame shown up from the amount the player saw last to the current one, after a
// short delay; opened whenever the fame changes.
#include <cstdint>
#include <memory>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Text;
}

namespace UI::Popups {

class FamePopupBehaviour : public PopupBase {
public:
    Engine::Handle<Engine::Text> FameText;
    float Delay = 1.0f;
    float Duration = 1.0f;

    FamePopupBehaviour() { _isBlockedByActiveTutorial = true; }
    std::int32_t VisibleValue() const { return _visibleValue; }

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDestroy() override;

private:
    Engine::Routine WaitAndAnimateFame();
    void Show(std::int32_t value);

    std::int32_t _visibleValue = 0;
    Engine::Tween _tween;
};

}  // namespace UI::Popups
