#pragma once
// One rank star of a location: a full star plays its fill clip, at once when already seen.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Animation;
}

namespace UI::SharedComponents {

class LevelRankStarBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Animation> RankAnimation;  // the fill clip is its default clip

    void Init(bool isFull, bool isInstant);

    static void RegisterType();
};

}  // namespace UI::SharedComponents
