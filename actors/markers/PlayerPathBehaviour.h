#pragma once
// One dot of a walk's path preview: after its turn (index x 0.07 s; the static last dot at
// once) it grows by 0.1 a frame to full size; every dot but the static one then shrinks
// away by 0.1 a frame and stays at zero.
#include "engine/Component.h"

namespace Game::Level::Actors {

class PlayerPathBehaviour : public Engine::Component {
public:
    static void RegisterType();

    void Init(int index, bool isStatic);
    int Index() const { return _index; }
    bool IsStatic() const { return _isStatic; }

protected:
    void Update() override;

private:
    bool _isStatic = false;
    int _index = 0;
    float _timePassed = 0.0f;
    bool _isIncreasing = true;
    bool _isInit = false;
};

}  // namespace Game::Level::Actors
