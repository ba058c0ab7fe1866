#pragma once
// Developer tools placed in the scenes stay hidden from players.
#include "engine/Component.h"

namespace UI::Components {

// Its object is active exactly in developer mode.
class OnlyInDevModeBehaviour : public Engine::Component {
public:
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace UI::Components
