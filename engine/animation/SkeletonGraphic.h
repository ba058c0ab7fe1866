#pragma once
// Stand-in for a skeletal animation drawn in the UI: the animation it plays, the time into it,
// a freeze flag that holds it, and its tint (it is a Graphic, so colour tweens reach it).
// Nothing is drawn or posed; the time runs with game time while not frozen.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class SkeletonGraphic final : public Graphic {
public:
    std::string skeletonData;       // the skeleton's data key, for a renderer to come
    std::string startingAnimation;  // what plays after (re-)initialising
    bool startingLoop = false;
    bool freeze = false;
    float timeScale = 1;

    // Back to the state the data gives: the starting animation from time 0. Without
    // `overwrite` a graphic that is already initialised keeps its state.
    void Initialize(bool overwrite);
    const std::string& CurrentAnimation() const { return _animation; }
    bool Loop() const { return _loop; }
    float Time() const { return static_cast<float>(_time); }
    bool IsInitialized() const { return _initialized; }

    std::string TypeName() const override { return "SkeletonGraphic"; }

protected:
    void Awake() override { Initialize(false); }
    void Update() override;

private:
    std::string _animation;
    bool _loop = false;
    double _time = 0;
    bool _initialized = false;
};

}  // namespace Engine
