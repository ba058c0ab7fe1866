#pragma once
// A cinematic camera run by its own animation: its events take the view over from the level
// camera and, at the end, glide back to wherever the level camera is meanwhile.
#include "engine/Component.h"
#include "engine/Math.h"

namespace Game::Level::AnimationEvents {

class AnimationEventCameraBehaviour : public Engine::Component {
public:
    static void RegisterType();

    bool _isAnimatingToGameCamera = false;
    float _journeyLength = 0.0f;
    float _startTime = 0.0f;
    // Units per second.
    float _speed = 5.0f;
    Engine::Vector3 _startPosition;
    Engine::Vector3 _startRotation;

    void LockCamera();
    void UnlockCamera();
    void ResetGameCameraToPlayerCamera();

protected:
    void Update() override;

private:
    void FinishGlide();
};

}  // namespace Game::Level::AnimationEvents
