#pragma once
// One foot marker of a walk: grows in after its turn (index x 0.07 s; the target marker at
// once) and then pulses while it lasts.
#include "engine/Component.h"
#include "engine/tween/Tween.h"

namespace Game::Level::Actors {

class PlayerPathBehaviour : public Engine::Component {
public:
    static void RegisterType();

    void Init(int index, bool isStatic);
    int Index() const { return _index; }
    bool IsStatic() const { return _isStatic; }

protected:
    void OnDestroy() override;

private:
    int _index = 0;
    bool _isStatic = false;
    Engine::Sequence _sequence;
};

}  // namespace Game::Level::Actors
