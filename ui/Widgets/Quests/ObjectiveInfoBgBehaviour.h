#pragma once
// The background behind the HUD's objective lines: as tall as the visible lines (BorderSize plus
// ItemHeight per line whose alpha group shows), faded out when none is.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace UI::Components {
class AnimateAlphaBehaviour;
}

namespace UI::Widgets::Quests {

class ObjectiveInfoBgBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> Content;
    Engine::Handle<Components::AnimateAlphaBehaviour> BackgroundAlphaBehaviour;
    std::int32_t ItemHeight = 90;
    std::int32_t BorderSize = 20;

    void RefreshBgSize();

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::RectTransform> _rectTrans;
    bool _subscribed = false;
};

}  // namespace UI::Widgets::Quests
